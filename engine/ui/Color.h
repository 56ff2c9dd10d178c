#pragma once
#include <optional>
#include <string_view>

namespace Engine {

// A colour with straight alpha, each channel 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; anything else gives nothing.
  static std::optional<Color> FromHex(std::string_view hex);
};

}  // namespace Engine
