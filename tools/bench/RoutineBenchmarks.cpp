// StopOneOwnersRoutines/N   one behaviour's routine started and stopped while N other behaviours each have a routine
//                           waiting: the cost should not grow with N, as routines are kept by owner. A frame, not
//                           timed, runs every so often, as in a game, to collect the stopped routines.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/Runtime.h"

namespace {

class Host : public Engine::Behaviour {};

Engine::Routine Waiting() {
  for (;;) co_await Engine::NextFrame();
}

void StopOneOwnersRoutines(benchmark::State& state) {
  Engine::Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) {
    runtime.world().CreateGameObject("other").AddComponent<Host>().StartCoroutine(Waiting());
  }
  Host& host = runtime.world().CreateGameObject("host").AddComponent<Host>();
  constexpr int STOPS_PER_FRAME = 100;
  int stops = 0;
  for (auto _ : state) {
    host.StartCoroutine(Waiting());
    host.StopAllCoroutines();
    if (++stops % STOPS_PER_FRAME == 0) {
      state.PauseTiming();
      runtime.Step();
      state.ResumeTiming();
    }
  }
  state.counters["routines"] = static_cast<double>(runtime.scheduler().Count());
}

}  // namespace

BENCHMARK(StopOneOwnersRoutines)->Arg(10)->Arg(10'000)->Unit(benchmark::kNanosecond);
