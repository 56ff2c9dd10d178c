#include "engine/random/Random.h"

#include <cmath>
#include <random>

namespace Engine {

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// An integer in [0, span) from whole 32-bit outputs, each value equally likely: an output in the last, partial run
// of `span` values is drawn again. The generator's outputs are fixed by the standard, and this is all integer
// arithmetic, so a seed gives the same draws with every standard library (its distributions differ).
std::uint32_t Below(std::uint64_t span) {
  constexpr std::uint64_t OUTPUTS = std::uint64_t{1} << 32;
  const std::uint64_t accepted = OUTPUTS - OUTPUTS % span;
  std::uint64_t bits = Random::Bits();
  while (bits >= accepted) bits = Random::Bits();
  return static_cast<std::uint32_t>(bits % span);
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

void Random::SeedFromSystem() { Generator().seed(std::random_device{}()); }

std::uint32_t Random::Bits() { return static_cast<std::uint32_t>(Generator()()); }

float Random::value() { return UnitFromBits(Bits() >> 8); }

float Random::Range(float a, float b) {
  const float t = value();
  // Returns b itself at the top end, where a + (b - a) could miss it by rounding.
  return t >= 1.0f ? b : a + (b - a) * t;
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  const bool ascending = a < b;
  const std::int64_t low = ascending ? a : static_cast<std::int64_t>(b) + 1;
  const std::int64_t span = ascending ? static_cast<std::int64_t>(b) - a : static_cast<std::int64_t>(a) - b;
  return static_cast<int>(low + Below(static_cast<std::uint64_t>(span)));
}

int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace Engine
