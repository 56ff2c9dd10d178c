// EventRaise/N     one raise of an event hook with N listeners (the spread of an attack's or a death's hook).
// MulticastRaise/N one raise of a mode event with N subscribers, as an army raises its mode every frame.
#include <benchmark/benchmark.h>

#include "engine/events/Event.h"

namespace {

void EventRaise(benchmark::State& state) {
  Engine::Event<int> event;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) event.AddListener([&sum](int value) { sum += value; }, Engine::Unowned);
  for (auto _ : state) event.Invoke(1);
  benchmark::DoNotOptimize(sum);
}

void MulticastRaise(benchmark::State& state) {
  Engine::Multicast<> mode;
  int calls = 0;
  const int subscribers = static_cast<int>(state.range(0));
  for (int i = 0; i < subscribers; ++i) mode.Subscribe(&subscribers + i, [&calls] { ++calls; }, Engine::Unowned);
  for (auto _ : state) mode.Raise();
  benchmark::DoNotOptimize(calls);
}

}  // namespace

BENCHMARK(EventRaise)->Arg(1)->Arg(4)->Unit(benchmark::kNanosecond);
BENCHMARK(MulticastRaise)->Arg(40)->Unit(benchmark::kNanosecond);
