/*
 * Keeps one table of shape sprites by name, shared by Register and Find and made on first use.
 */
#include "engine/render/SpriteShapes.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, ShapeSprite, std::less<>>& Sprites() {
  static std::map<std::string, ShapeSprite, std::less<>> sprites;
  return sprites;
}
}  // namespace

bool SpriteShapes::Register(std::string name, ShapeSprite sprite) {
  // Negated so that NaN sizes are refused too.
  if (!(sprite.bounds.width > 0 && sprite.bounds.height > 0)) return false;
  Sprites().insert_or_assign(std::move(name), std::move(sprite));
  return true;
}

// The pointer outlives later registrations of other names; registering the same name again changes
// the sprite it points to.
const ShapeSprite* SpriteShapes::Find(std::string_view name) {
  const auto found = Sprites().find(name);
  return found == Sprites().end() ? nullptr : &found->second;
}

}  // namespace Engine
