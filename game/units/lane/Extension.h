#pragma once
#include <vector>

#include "engine/core/Vector.h"

namespace Valdrenn::Extensions {

// Debug drawing helpers.
struct Extension {
  // The outline of the range ellipse of `radius` (half-axes radius and radius / 1.65) as a closed polyline
  // stepping 0.025 along x, around the origin or around `origin`.
  static std::vector<Engine::Vector2> DrawEllipse(float radius);
  static std::vector<Engine::Vector2> DrawEllipse(Engine::Vector2 origin, float radius);
};

}  // namespace Valdrenn::Extensions
