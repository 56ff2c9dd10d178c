#include "engine/runtime/Runtime.h"

#include "engine/check/Check.h"

namespace Engine {

namespace {
std::unique_ptr<Clock> MakeClock(Runtime::ClockKind kind) {
  if (kind == Runtime::ClockKind::Real) return std::make_unique<RealClock>();
  return std::make_unique<ManualClock>();
}
// At most this many fixed steps run in one frame; a longer frame lets the world fall behind.
constexpr int MAX_FIXED_STEPS = 8;
bool running = false;
}  // namespace

Runtime::Sole::Sole() {
  Require(!running,
          "a second engine Runtime while one runs: there is one Runtime at a time (time, input and the objects are "
          "engine-wide); let the first one go before making the next");
  running = true;
}

Runtime::Sole::~Sole() {
  Time::Detach();
  Input::Detach();
  running = false;
}

Runtime::Runtime(ClockKind clock) : _clock(MakeClock(clock)) {
  _manual = dynamic_cast<ManualClock*>(_clock.get());
  Time::Attach(_time, *_clock);
  Input::Attach(_input);
}

Runtime::~Runtime() {
  // The run is over: routines are freed while the objects they refer to still exist, then objects go without
  // lifecycle calls, while the physics world their bodies belong to still exists.
  _scheduler.StopEverything();
}

void Runtime::Frame() {
  Require(!_world.walking(),
          "Runtime::Frame (or Step) from inside a frame; a routine waits for the next frame instead");
  Time::BeginFrame();
  Input::BeginFrame();
  FixedSteps();
  {
    World::WalkScope walk(_world);
    _world.RunPendingStarts();
    _world.RunUpdates();
    _scheduler.ResumeDue();
    _world.RunLateUpdates();
  }
  _scenes.SwapPending();
  _world.RemoveDestroyed();
}

void Runtime::FixedSteps() {
  _fixedAccumulator += Time::scaledDeltaTicks();
  int steps = 0;
  while (_fixedAccumulator >= Time::FIXED_STEP_TICKS && steps < MAX_FIXED_STEPS) {
    _physics.Step(Time::fixedDeltaTime);
    _fixedAccumulator -= Time::FIXED_STEP_TICKS;
    ++steps;
  }
  if (steps == MAX_FIXED_STEPS) _fixedAccumulator %= Time::FIXED_STEP_TICKS;
}

void Runtime::Step(double seconds) {
  Require(_manual != nullptr, "Runtime::Step needs the manual clock; the real clock's runtime steps with Frame");
  _manual->AdvanceSeconds(seconds);
  Frame();
}

void Runtime::StepFrames(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void Runtime::StepSeconds(double seconds, double frameSeconds) {
  const Ticks end = Time::realTicks() + SecondsToTicks(seconds);
  while (Time::realTicks() < end) Step(frameSeconds);
}

}  // namespace Engine
