/*
 * Reads calendar seconds from the system clock or, once set, from a stored offset plus the frame
 * clock's real seconds.
 */
#include "engine/time/Calendar.h"

#include <chrono>

#include "engine/time/Time.h"

namespace Engine {

namespace {
std::int64_t RealSeconds() { return Time::realTicks() / TICKS_PER_SECOND; }
}  // namespace

std::int64_t Calendar::Now() {
  if (_atRealZero) return *_atRealZero + RealSeconds();
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

// Setting 1000 at real second 40 stores 960, so `Now` gives 1005 at second 45.
void Calendar::Set(std::int64_t seconds) { _atRealZero = seconds - RealSeconds(); }

}  // namespace Engine
