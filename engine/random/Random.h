#pragma once
#include <cstdint>

namespace Engine {

// The engine's one shared generator. Seeded from the operating system at start unless a run asks for a seed. Its
// outputs are std::mt19937's, fixed by the standard, and every range is drawn from them by its own arithmetic, never
// by a standard distribution (those differ between standard libraries): a seed gives the same draws in every build.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  static void SeedFromSystem();

  // A float in [a, b], both ends included (the order of a and b does not matter).
  static float Range(float a, float b);
  // An integer in [a, b): the upper end is excluded, and a == b gives a. When a > b the result lies in (b, a].
  static int Range(int a, int b);
  // A float in [0, 1], both ends included.
  static float value();
  // 32 raw random bits (for identifiers).
  static std::uint32_t Bits();

  // Maps 24 random bits onto [0, 1] so that 0 and 2^24 - 1 give the two ends.
  static constexpr float UnitFromBits(std::uint32_t bits24) {
    return static_cast<float>(bits24 & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
  }
};

// Rounds to the nearest integer, exact halves to the even neighbour: 8.5 → 8, 9.5 → 10, −0.5 → 0.
int RoundHalfToEven(float value);

}  // namespace Engine
