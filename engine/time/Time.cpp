/*
 * Steps the shared frame state from its clock, adding up whole ticks so that rounding to float
 * happens only when a value is read.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Time::realtimeSinceStartup() {
  const TimeState& state = State();
  return static_cast<float>(TicksToSeconds(state.clock->Now() - state.clockStart));
}

// With 0 as the first argument, a NaN becomes 0 as well.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }

void Time::Attach(TimeState& state, const Clock& clock) {
  state = TimeState{};
  state.clock = &clock;
  state.clockStart = clock.Now();
  _state = &state;
}

void Time::BeginFrame() {
  TimeState& state = State();
  const Ticks now = state.clock->Now() - state.clockStart;
  const Ticks delta = std::min(now - state.realTime, MAX_DELTA_TICKS);
  // Takes the full reading even when the delta was capped, so the rest of a long pause is dropped
  // and not carried into the next frame.
  state.realTime = now;
  state.unscaledDelta = delta;
  state.unscaledTime += delta;
  state.scaledDelta =
      state.timeScale == 1.0f ? delta : static_cast<Ticks>(std::llround(static_cast<double>(delta) * state.timeScale));
  state.scaledTime += state.scaledDelta;
  ++state.frameCount;
}

}  // namespace Engine
