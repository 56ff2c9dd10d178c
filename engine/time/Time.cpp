#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Time::realtimeSinceStartup() {
  if (_state.clock == nullptr) return 0.0f;
  return static_cast<float>(TicksToSeconds(_state.clock->Now() - _state.clockStart));
}

void Time::SetTimeScale(float scale) { _state.timeScale = std::max(0.0f, scale); }

void Time::Reset(const Clock& clock) {
  _state = TimeState{};
  _state.clock = &clock;
  _state.clockStart = clock.Now();
}

void Time::BeginFrame() {
  const Ticks now = _state.clock->Now() - _state.clockStart;
  const Ticks delta = std::min(now - _state.realTime, MAX_DELTA_TICKS);
  _state.realTime = now;
  _state.unscaledDelta = delta;
  _state.unscaledTime += delta;
  _state.scaledDelta = _state.timeScale == 1.0f
                           ? delta
                           : static_cast<Ticks>(std::llround(static_cast<double>(delta) * _state.timeScale));
  _state.scaledTime += _state.scaledDelta;
  ++_state.frameCount;
}

}  // namespace Engine
