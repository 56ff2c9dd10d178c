#include "game/units/lane/Extension.h"

#include <cmath>

#include "game/units/fighters/Ai.h"

namespace Valdrenn::Extensions {

namespace {
constexpr float STEP = 0.025f;  // world units along x between two points of the outline
}

std::vector<Engine::Vector2> Extension::DrawEllipse(float radius) { return DrawEllipse({0, 0}, radius); }

std::vector<Engine::Vector2> Extension::DrawEllipse(Engine::Vector2 origin, float radius) {
  const float height = radius / Gameplay::Units::Ai::VERTICAL_RANGE_DIVISOR;
  const int steps = static_cast<int>(std::ceil(2 * radius / STEP));
  std::vector<Engine::Vector2> upper;
  std::vector<Engine::Vector2> outline;
  for (int i = 0; i <= steps; ++i) {
    const float x = std::fmin(-radius + static_cast<float>(i) * STEP, radius);
    const float share = x / radius;
    const float y = height * std::sqrt(std::fmax(0.0f, 1 - share * share));
    upper.push_back({origin.x + x, origin.y + y});
    outline.push_back({origin.x + x, origin.y - y});
  }
  // The lower half left to right, then the upper half back, closing where it began.
  outline.insert(outline.end(), upper.rbegin(), upper.rend());
  return outline;
}

}  // namespace Valdrenn::Extensions
