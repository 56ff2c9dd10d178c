#pragma once
#include "engine/ui/Color.h"

namespace Engine {

// Channel by channel, alpha included: a tint.
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Lighter (k above 1) or darker (below 1), alpha kept.
constexpr Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// From a (t = 0) to b (t = 1), alpha included.
constexpr Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace Engine
