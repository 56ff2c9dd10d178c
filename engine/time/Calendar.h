#pragma once
#include <cstdint>
#include <optional>

namespace Engine {

// Calendar time in whole seconds since 1970-01-01 UTC, for waits that outlast a run (a reward on a timer): the
// system clock's, unless a test or tool has set it, from when on it moves with the running engine's real time (so a
// manual clock moves it as it moves real time).
class Calendar {
 public:
  static std::int64_t Now();
  // The calendar reads `seconds` at this frame's real time, and moves on with real time. Needs a running engine.
  static void Set(std::int64_t seconds);
  // Back to the system clock.
  static void FollowSystemClock() { _atRealZero.reset(); }

 private:
  static inline std::optional<std::int64_t> _atRealZero;  // the calendar at real time 0, while set
};

}  // namespace Engine
