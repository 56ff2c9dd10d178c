// valdrenn-bench: Google Benchmark's runner, then a summary table of the figures against their aims.
#include <benchmark/benchmark.h>

#include "tools/bench/BenchTable.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Valdrenn::Bench::PrintTable();
  return 0;
}
