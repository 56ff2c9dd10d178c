/*
 * Draws all its numbers from one Mersenne Twister, created and seeded from the system on first
 * use; reseeding it therefore affects every later draw.
 */
#include "engine/random/Random.h"

#include <cmath>
#include <random>

namespace Engine {

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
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
  // Range(5, 2) gives low 3 and span 3, so results are 3 to 5. The 64-bit sums keep extreme ends
  // from overflowing int.
  const std::int64_t low = ascending ? a : static_cast<std::int64_t>(b) + 1;
  const std::int64_t span = ascending ? static_cast<std::int64_t>(b) - a : static_cast<std::int64_t>(a) - b;
  std::uniform_int_distribution<std::int64_t> draw(0, span - 1);
  return static_cast<int>(low + draw(Generator()));
}

int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace Engine
