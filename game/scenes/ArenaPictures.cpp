/*
 * Composes a flat landscape for each arena in the tables, tinted from that arena's own sky and
 * land colours, and registers it under the arena's sprite name.
 */
#include "game/scenes/ArenaPictures.h"

#include "engine/render/ColorMath.h"
#include "engine/render/ShapeParts.h"
#include "engine/render/SpriteShapes.h"
#include "game/look/Palette.h"

namespace Valdrenn::Scenes {

namespace {
using Engine::ShapePart;
using Engine::Parts::Box;
using Engine::Parts::Circle;
using Engine::Parts::Polygon;

// In a box 2 wide and 1 high, centred on the origin.
Engine::ShapeSprite Landscape(const GameTables::Arena& arena) {
  const Engine::Color sun = Engine::Mix(arena.sky, Engine::Color::white(), 0.75f);
  // Blending the darkened land with the sky sets the far ridge apart from the near hill.
  const Engine::Color farLand = Engine::Mix(Engine::Shade(arena.land, 0.8f), arena.sky, 0.35f);
  // Listed back to front, starting with the sky that fills the box. The pole spans y -0.13 to
  // 0.17, so its foot dips just below the near hill's peak at (-0.4, -0.12).
  std::vector<ShapePart> parts{
      Box({0, 0}, {2, 1}, 0, arena.sky),
      Circle({0.55f, 0.22f}, 0.26f, sun),
      Polygon({0, 0},
              {{-1, -0.2f}, {-0.55f, 0.12f}, {-0.1f, -0.1f}, {0.4f, 0.08f}, {1, -0.22f}, {1, -0.5f}, {-1, -0.5f}},
              farLand),
      Polygon({0, 0}, {{-1, -0.32f}, {-0.4f, -0.12f}, {0.2f, -0.3f}, {1, -0.26f}, {1, -0.5f}, {-1, -0.5f}}, arena.land),
      Box({-0.4f, 0.02f}, {0.025f, 0.3f}, 0, Palette::WOOD),
      Polygon({-0.39f, 0.05f}, {{0, 0}, {0.2f, 0.05f}, {0, 0.1f}}, Palette::PLAYER_BLUE),
  };
  return {std::move(parts), {-1, -0.5f, 2, 1}, false};
}
}  // namespace

void RegisterArenaPictures(const GameTables& tables) {
  for (const GameTables::Arena& arena : tables.arenas) Engine::SpriteShapes::Register(arena.sprite, Landscape(arena));
}

}  // namespace Valdrenn::Scenes
