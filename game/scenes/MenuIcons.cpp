/*
 * Draws the menu's gem, trophy and pointer from polygons, circles and boxes, and registers each
 * under its sprite name. The coordinates are centred on the origin and run from about -0.5 to 0.5.
 * Later parts of a list lie over earlier ones, so the order of the parts matters.
 */
#include "game/scenes/MenuIcons.h"

#include "engine/render/ColorMath.h"
#include "engine/render/ShapeDrawing.h"
#include "engine/render/ShapeParts.h"
#include "engine/render/SpriteShapes.h"
#include "game/look/Palette.h"

namespace Valdrenn::Scenes {

namespace {
using Engine::ShapePart;
using Engine::Parts::Box;
using Engine::Parts::Circle;
using Engine::Parts::Outlined;
using Engine::Parts::Polygon;

constexpr float OUTLINE = 0.04f;

// A cut stone seen from the side: the crown's table and facets over the pointed pavilion.
Engine::ShapeSprite Gem() {
  using Palette::GEM;
  const Engine::Color edge = Engine::Shade(GEM, 0.45f);
  ShapePart stone =
      Outlined(Polygon({0, 0}, {{-0.5f, 0.18f}, {-0.26f, 0.42f}, {0.26f, 0.42f}, {0.5f, 0.18f}, {0, -0.5f}}, GEM), edge,
               OUTLINE);
  // Covers only the right half below the widest line, from x = 0 to 0.5, so the stone looks lit
  // from the left.
  ShapePart pavilionShade = Polygon({0, 0}, {{0, 0.18f}, {0.5f, 0.18f}, {0, -0.5f}}, Engine::Shade(GEM, 0.75f));
  ShapePart table = Polygon({0, 0}, {{-0.26f, 0.42f}, {0.26f, 0.42f}, {0.14f, 0.18f}, {-0.14f, 0.18f}},
                            Engine::Mix(GEM, Engine::Color::white(), 0.55f));
  // The stone alone gives the bounds, as the other two parts lie inside its corners.
  return {{stone, pavilionShade, table}, Engine::BoundsOf({stone}), true};
}

// A cup with two handles on a stem and a stepped base.
Engine::ShapeSprite Trophy() {
  using Palette::TROPHY;
  const Engine::Color edge = Engine::Shade(TROPHY, 0.5f);
  // A clear fill with a thick trophy-coloured outline makes a ring. The ring is symmetrical, so
  // the right handle is a copy with only its x changed.
  ShapePart leftHandle = Outlined(Circle({-0.3f, 0.22f}, 0.34f, Engine::Color::clear()), TROPHY, 0.08f);
  ShapePart rightHandle = leftHandle;
  rightHandle.offset.x = 0.3f;
  ShapePart cup =
      Outlined(Polygon({0, 0}, {{-0.34f, 0.46f}, {0.34f, 0.46f}, {0.22f, 0.02f}, {0, -0.08f}, {-0.22f, 0.02f}}, TROPHY),
               edge, OUTLINE);
  ShapePart shine = Box({-0.14f, 0.26f}, {0.08f, 0.3f}, 0.04f, Engine::Mix(TROPHY, Engine::Color::white(), 0.6f));
  // Runs from y = -0.06, just inside the cup's lowest point at -0.08, down to -0.3, where the base
  // begins, so no gap shows.
  ShapePart stem = Box({0, -0.18f}, {0.1f, 0.24f}, 0, Engine::Shade(TROPHY, 0.8f));
  ShapePart base = Outlined(Box({0, -0.38f}, {0.46f, 0.16f}, 0.03f, TROPHY), edge, OUTLINE);
  return {
      {leftHandle, rightHandle, cup, shine, stem, base}, Engine::BoundsOf({leftHandle, rightHandle, cup, base}), true};
}

// A broad arrow pointing down, bright on a dark outline so it reads on every screen.
Engine::ShapeSprite Pointer() {
  // The points go round from the shaft's top left, and the tip is at the bottom, y = -0.5.
  ShapePart arrow = Outlined(
      Polygon(
          {0, 0},
          {{-0.18f, 0.5f}, {0.18f, 0.5f}, {0.18f, 0.05f}, {0.42f, 0.05f}, {0, -0.5f}, {-0.42f, 0.05f}, {-0.18f, 0.05f}},
          Palette::GOLD),
      Palette::INK, 0.05f);
  return {{arrow}, Engine::BoundsOf({arrow}), true};
}
}  // namespace

void RegisterMenuIcons() {
  Engine::SpriteShapes::Register(GEM_SPRITE, Gem());
  Engine::SpriteShapes::Register(TROPHY_SPRITE, Trophy());
  Engine::SpriteShapes::Register(POINTER_SPRITE, Pointer());
}

}  // namespace Valdrenn::Scenes
