#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shape.h"
#include "engine/ui/Rect.h"

namespace Engine {

// A sprite drawn as layered shapes. Its parts sit in a box of their own units, `bounds`, which is fitted into the
// image's rectangle: stretched to fill it, or with `keepAspect` scaled evenly and centred in it.
struct ShapeSprite {
  std::vector<ShapePart> parts;
  Rect bounds;
  bool keepAspect = true;
};

// The sprites drawn as shapes, by name, for the whole run. An image whose sprite is registered here is drawn as that
// sprite's parts, each colour multiplied by the image's colour (a fill amount is not applied to them); other names
// keep the built-in looks ("circle", "rounded", a plain rectangle). Main thread only.
class SpriteShapes {
 public:
  // Registers or replaces a sprite; a sprite with an empty box is refused (false, nothing changes).
  static bool Register(std::string name, ShapeSprite sprite);
  // Null when no sprite of that name is registered.
  static const ShapeSprite* Find(std::string_view name);
};

}  // namespace Engine
