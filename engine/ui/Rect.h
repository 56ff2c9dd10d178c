#pragma once
#include <algorithm>

#include "engine/core/Vector.h"

namespace Engine {

// An axis-aligned rectangle: its bottom-left corner and its size (never negative once made by `FromCorners`).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // Half-open: the bottom and left edges belong to the rectangle, the top and right ones to its neighbours.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  constexpr bool operator==(const Rect&) const = default;

  // The smallest rectangle holding both points, whichever corners they are.
  static constexpr Rect FromCorners(Vector2 a, Vector2 b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom};
  }
  // The overlap of two rectangles; empty (zero size) where they do not meet.
  static constexpr Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    return {left, bottom, std::max(0.0f, std::min(a.xMax(), b.xMax()) - left),
            std::max(0.0f, std::min(a.yMax(), b.yMax()) - bottom)};
  }
};

}  // namespace Engine
