// LocalStoreWrite: one change of the local store, written durably on the calling thread (the frame's, in the
// game): the median and 99th percentile time per write.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/store/LocalStore.h"
#include "tools/bench/BenchTable.h"

namespace {

namespace Bench = Valdrenn::Bench;

void LocalStoreWrite(benchmark::State& state) {
  const Engine::LogCapture quiet;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "valdrenn-bench-store";
  std::filesystem::create_directories(folder);
  Engine::DataFolder::SetOverride(folder);
  Engine::LocalStore::Reload();
  std::vector<double> writes;
  int value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Engine::LocalStore::SetInt("bench", ++value);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    writes.push_back(seconds);
  }
  const double median = Bench::Median(writes) * 1e6, p99 = Bench::Percentile(writes, 0.99) * 1e6;
  state.counters["median_write_us"] = median;
  state.counters["p99_write_us"] = p99;
  Bench::AddRow("a local-store write, on the calling thread", Bench::Format("%.0f us median", median) +
                Bench::Format(", p99 %.0f us", p99), "off the frame thread");
  Engine::LocalStore::Reload();
  Engine::DataFolder::Reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

BENCHMARK(LocalStoreWrite)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
