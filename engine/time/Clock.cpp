#include "engine/time/Clock.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

namespace Engine {

namespace {

constexpr std::uint64_t HUNDRED_THOUSAND = 100'000;
static_assert(TICKS_PER_SECOND % HUNDRED_THOUSAND == 0);

// The ticks of `size` (0 < size < 128) when the float is the one read from a decimal of at most five places,
// which then is its shortest decimal, as a whole number of ticks: n / 10^5 s is n * 7056 ticks. Below 128 a float
// step is under 10^-5, so at most one such decimal reads back as the float. Worked out in integers, exactly.
std::optional<Ticks> FiveDecimalPlaces(float size) {
  const auto bits = std::bit_cast<std::uint32_t>(size);
  const int shift = 150 - static_cast<int>(bits >> 23);  // size = mantissa / 2^shift
  if (shift < 17 || shift > 43) return std::nullopt;      // 2^-20 <= size < 128: the products below fit
  const std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
  const std::uint64_t scaled = mantissa * HUNDRED_THOUSAND;  // size * 10^5 = scaled / 2^shift
  const std::uint64_t n = (scaled + (std::uint64_t{1} << (shift - 1))) >> shift;
  // It reads back as the float when it lies within half a float step of it: in units of 2^-(shift + 1) / 10^5 s,
  // within 10^5. (No such decimal falls on the edge of a step or in the narrower step below a power of two.)
  const std::uint64_t decimal = n << (shift + 1), value = 2 * scaled;
  const bool readsBack = decimal + HUNDRED_THOUSAND > value && decimal < value + HUNDRED_THOUSAND;
  if (!readsBack) return std::nullopt;
  return static_cast<Ticks>(n) * (TICKS_PER_SECOND / static_cast<Ticks>(HUNDRED_THOUSAND));
}

}  // namespace

Ticks FloatSecondsToTicks(float seconds) {
  if (const std::optional<Ticks> ticks = FiveDecimalPlaces(std::fabs(seconds))) return seconds < 0 ? -*ticks : *ticks;
  // Any other float: through its shortest decimal text.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, seconds);
  double value = seconds;
  std::from_chars(text, written.ptr, value);
  return SecondsToTicks(value);
}

}  // namespace Engine
