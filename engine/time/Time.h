#pragma once
#include "engine/check/Check.h"
#include "engine/time/Clock.h"

namespace Engine {

// The frame clock's values, owned by the runtime that steps them.
struct TimeState {
  const Clock* clock = nullptr;
  Ticks clockStart = 0;
  Ticks realTime = 0;
  Ticks unscaledTime = 0;
  Ticks unscaledDelta = 0;
  Ticks scaledTime = 0;
  Ticks scaledDelta = 0;
  int frameCount = 0;
  float timeScale = 1.0f;
  int targetFrameRate = -1;
};

// The frame clock of the running engine. Scaled time (`time`, `deltaTime`) drives gameplay and stands still at
// time scale 0; real time (`realtimeSinceStartup`, `unscaledDeltaTime`) goes on. Reads the state of the runtime
// that is running; there is no time without one.
class Time {
 public:
  static float deltaTime() { return static_cast<float>(TicksToSeconds(State().scaledDelta)); }
  static float unscaledDeltaTime() { return static_cast<float>(TicksToSeconds(State().unscaledDelta)); }
  static float time() { return static_cast<float>(TicksToSeconds(State().scaledTime)); }
  static float unscaledTime() { return static_cast<float>(TicksToSeconds(State().unscaledTime)); }
  // Read live from the clock, also between frames (service watchdogs use it).
  static float realtimeSinceStartup();
  static int frameCount() { return State().frameCount; }
  static float timeScale() { return State().timeScale; }
  static void SetTimeScale(float scale);
  static int targetFrameRate() { return State().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
  static constexpr float fixedDeltaTime = 1.0f / 60.0f;
  static constexpr Ticks FIXED_STEP_TICKS = TICKS_PER_SECOND / 60;
  // The longest frame the game is told about; a longer pause counts as this much.
  static constexpr Ticks MAX_DELTA_TICKS = TICKS_PER_SECOND / 3;

  // Engine side: tick-exact values for waits and fixed steps.
  static Ticks scaledTicks() { return State().scaledTime; }
  static Ticks scaledDeltaTicks() { return State().scaledDelta; }
  static Ticks unscaledDeltaTicks() { return State().unscaledDelta; }
  static Ticks realTicks() { return State().realTime; }

  // Engine side, for the runtime: starts a new run in `state` on `clock` (frame 0, time 0, scale 1); both stay
  // the runtime's, and `Detach` ends the run before they go.
  static void Attach(TimeState& state, const Clock& clock);
  static void Detach() { _state = nullptr; }
  // Reads the clock and advances every value by one frame.
  static void BeginFrame();

 private:
  static TimeState& State() {
    Require(_state != nullptr, "Time read or set with no engine Runtime running; make the Runtime first");
    return *_state;
  }
  static inline TimeState* _state = nullptr;
};

}  // namespace Engine
