// LocalStoreWrite: one change of the local store as the frame thread pays for it (the durable write goes on behind
// it): the median and 99th percentile time per change; and how long a change takes to land on disk.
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
  std::vector<double> changes, landings;
  int value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Engine::LocalStore::SetInt("bench", ++value);
    const auto changed = std::chrono::steady_clock::now();
    Engine::LocalStore::Flush();
    const auto landed = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(changed - start).count();
    state.SetIterationTime(seconds);
    changes.push_back(seconds);
    landings.push_back(std::chrono::duration<double>(landed - start).count());
  }
  const double median = Bench::Median(changes) * 1e6, p99 = Bench::Percentile(changes, 0.99) * 1e6;
  state.counters["median_change_us"] = median;
  state.counters["p99_change_us"] = p99;
  state.counters["median_landed_us"] = Bench::Median(landings) * 1e6;
  Bench::AddRow("a local-store write, on the frame thread", Bench::Format("%.1f us median", median) +
                Bench::Format(", p99 %.1f us", p99), "off the frame thread");
  Engine::LocalStore::Reload();
  Engine::DataFolder::Reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

BENCHMARK(LocalStoreWrite)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
