#pragma once
#include <chrono>
#include <cstdint>

namespace Engine {

// Time is counted in whole ticks of 1/705,600,000 s: every common frame length (1/24 … 1/240 s) is a whole
// number of ticks, so a manual clock keeps time exactly and 30 frames of 1/60 s are exactly 0.5 s.
using Ticks = std::int64_t;
inline constexpr Ticks TICKS_PER_SECOND = 705'600'000;

// Durations are kept within ±MAX_TICKS (over two centuries), so adding one to a time never overflows.
inline constexpr Ticks MAX_TICKS = Ticks{1} << 62;

// Rounds to the nearest tick, halves away from zero; beyond ±MAX_TICKS counts as that, NaN as 0.
constexpr Ticks SecondsToTicks(double seconds) {
  const double t = seconds * static_cast<double>(TICKS_PER_SECOND);
  if (!(t > -static_cast<double>(MAX_TICKS))) return t != t ? 0 : -MAX_TICKS;
  if (!(t < static_cast<double>(MAX_TICKS))) return MAX_TICKS;
  return static_cast<Ticks>(t < 0 ? t - 0.5 : t + 0.5);
}
// A float duration as the value it was written as: the shortest decimal that reads back as the float (0.2f counts
// as 0.2 s, not 0.200000003 s), so waits written in float seconds land on whole frames.
Ticks FloatSecondsToTicks(float seconds);
constexpr double TicksToSeconds(Ticks ticks) { return static_cast<double>(ticks) / static_cast<double>(TICKS_PER_SECOND); }

// 705,600,000 / 1,000,000,000 reduced to 441 / 625, so the product stays far from overflow (for centuries of
// uptime) where multiplying by TICKS_PER_SECOND first would overflow after 13 s.
constexpr Ticks NanosecondsToTicks(std::int64_t nanoseconds) { return nanoseconds / 625 * 441 + nanoseconds % 625 * 441 / 625; }

// The source of real time. The front end uses the steady clock; tests and tools advance a manual one.
class Clock {
 public:
  virtual ~Clock() = default;
  // Real time since the clock was made.
  virtual Ticks Now() const = 0;
};

class RealClock final : public Clock {
 public:
  Ticks Now() const override {
    const auto elapsed = std::chrono::steady_clock::now() - _start;
    return NanosecondsToTicks(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
  }

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
 public:
  Ticks Now() const override { return _now; }
  void Advance(Ticks ticks) { _now += ticks; }
  void AdvanceSeconds(double seconds) { _now += SecondsToTicks(seconds); }

 private:
  Ticks _now = 0;
};

}  // namespace Engine
