// valdrenn-bench: Google Benchmark's runner, then a summary table of the figures against their aims.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>

#include "tools/bench/BenchTable.h"

// Runs the benchmarks that the linked files register, then prints the table their runs have
// filled, which is why the table comes last. An argument the library does not know ends the
// program with 1 before anything is measured.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::printf(
          "valdrenn-bench: the game's benchmarks (battles, frames, drawing, start-up, the store, routines and events;\n"
          "the README says what each measures), then a table of their figures against their aims.\n"
          "--benchmark_list_tests=true lists them; Google Benchmark's own options follow.\n\n");
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Valdrenn::Bench::PrintTable();
  return 0;
}
