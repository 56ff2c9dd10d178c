#pragma once
#include "engine/time/Clock.h"

namespace Engine {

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
// time scale 0; real time (`realtimeSinceStartup`, `unscaledDeltaTime`) goes on.
class Time {
 public:
  static float deltaTime() { return static_cast<float>(TicksToSeconds(_state.scaledDelta)); }
  static float unscaledDeltaTime() { return static_cast<float>(TicksToSeconds(_state.unscaledDelta)); }
  static float time() { return static_cast<float>(TicksToSeconds(_state.scaledTime)); }
  static float unscaledTime() { return static_cast<float>(TicksToSeconds(_state.unscaledTime)); }
  // Read live from the clock, also between frames (service watchdogs use it).
  static float realtimeSinceStartup();
  static int frameCount() { return _state.frameCount; }
  static float timeScale() { return _state.timeScale; }
  static void SetTimeScale(float scale);
  static int targetFrameRate() { return _state.targetFrameRate; }
  static void SetTargetFrameRate(int fps) { _state.targetFrameRate = fps; }
  static constexpr float fixedDeltaTime = 1.0f / 60.0f;
  static constexpr Ticks FIXED_STEP_TICKS = TICKS_PER_SECOND / 60;
  // The longest frame the game is told about; a longer pause counts as this much.
  static constexpr Ticks MAX_DELTA_TICKS = TICKS_PER_SECOND / 3;

  // Engine side: tick-exact values for waits and fixed steps.
  static Ticks scaledTicks() { return _state.scaledTime; }
  static Ticks scaledDeltaTicks() { return _state.scaledDelta; }
  static Ticks unscaledDeltaTicks() { return _state.unscaledDelta; }
  static Ticks realTicks() { return _state.realTime; }

  // Starts a new run on the given clock: frame 0, time 0, scale 1.
  static void Reset(const Clock& clock);
  // Reads the clock and advances every value by one frame.
  static void BeginFrame();

 private:
  static inline TimeState _state;
};

}  // namespace Engine
