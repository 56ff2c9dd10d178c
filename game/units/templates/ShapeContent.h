#pragma once
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Shape.h"
#include "engine/ui/Color.h"

namespace Valdrenn::Content {
class ContentValue;
}  // namespace Valdrenn::Content

namespace Valdrenn::Gameplay::Units {

// Reads the drawn pieces of the battle content. A part's colour "side" stands for the army's colour.
struct ShapeContent {
  Engine::Color side;  // the colour "side" stands for

  // [x, y] or [x, y, z].
  static Engine::Vector3 ReadVector(const Content::ContentValue& value);
  // "#RRGGBB" or "#RRGGBBAA", or "side".
  Engine::Color ReadColor(const Content::ContentValue& value) const;
  // A list of parts: {"shape": "circle" | "box" | "polygon", "at", "size", "corner", "points", "rotation",
  // "color", "outline", "outlineColor", "swingPivot"}; all but "shape" may be left out.
  std::vector<Engine::ShapePart> ReadSprite(const Content::ContentValue& value) const;
};

// The sprite turned to face -x (the bot's side).
std::vector<Engine::ShapePart> MirroredX(std::vector<Engine::ShapePart> sprite);

}  // namespace Valdrenn::Gameplay::Units
