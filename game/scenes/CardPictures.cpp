/*
 * Draws the card art from shapes and registers it by sprite name: a frame per rarity, a padlock,
 * and a portrait per card. A portrait starts from the look of the card's unit template, is
 * recoloured for the player and is fitted into a square. Frames take their rim from the same
 * rarity colours that other code can ask for.
 */
#include "game/scenes/CardPictures.h"

#include <algorithm>
#include <optional>

#include "engine/log/Log.h"
#include "engine/render/ColorMath.h"
#include "engine/render/ShapeDrawing.h"
#include "engine/render/ShapeParts.h"
#include "engine/render/SpriteShapes.h"
#include "game/look/Palette.h"
#include "game/units/templates/UnitTemplates.h"

namespace Valdrenn::Scenes {

namespace {
using Engine::Parts::Box;
using Engine::ShapePart;
using Engine::Vector2;

constexpr float FIGURE_MARGIN = 0.12f;  // of the figure's height, around it

// A frame over the unit square, stretched over the tile: a rim of the rarity's colour around a dark panel.
Engine::ShapeSprite Frame(Engine::Color rim) {
  ShapePart outer = Box({0.5f, 0.5f}, {1, 1}, 0.1f, rim);
  // Leaves a rim 0.06 wide at the sides and 0.05 at the top and bottom.
  ShapePart inner = Box({0.5f, 0.5f}, {0.88f, 0.9f}, 0.07f, Palette::CARD_GROUND);
  inner.outline = 0.02f;
  inner.outlineColor = Engine::Shade(rim, 0.6f);
  return {{outer, inner}, {0, 0, 1, 1}, false};
}

Engine::ShapeSprite Padlock() {
  using Palette::METAL;
  // The clear fill leaves only the outline, a ring. It reaches down to y 0.44 while the body rises
  // to 0.6, so the body, listed later, hides its lower end.
  ShapePart shackle = Box({0.5f, 0.72f}, {0.52f, 0.56f}, 0.26f, Engine::Color::clear());
  shackle.outline = 0.1f;
  shackle.outlineColor = METAL;
  ShapePart body = Box({0.5f, 0.32f}, {0.8f, 0.56f}, 0.08f, Engine::Shade(METAL, 0.85f));
  body.outline = 0.03f;
  body.outlineColor = Engine::Shade(METAL, 0.4f);
  ShapePart keyhole = Box({0.5f, 0.32f}, {0.1f, 0.22f}, 0.05f, Engine::Shade(METAL, 0.3f));
  return {{shackle, body, keyhole}, Engine::BoundsOf({shackle, body}), true};
}

// The fighter standing in the middle of its picture, in the player's colours.
std::optional<Engine::ShapeSprite> Fighter(const Card& card) {
  std::optional<FighterLook> look = Gameplay::Units::UnitLook(card.templateName);
  if (!look) return std::nullopt;
  look->side = Palette::PLAYER_BLUE;
  look->size = 1;  // every picture shows its figure as large as it fits
  std::vector<ShapePart> parts = look->Parts();
  Engine::Rect bounds = Engine::BoundsOf(parts);
  // A figure 1 wide and 2 high gets a margin of 0.24 and a square of side 2.48, centred on the
  // figure.
  const float margin = FIGURE_MARGIN * bounds.height;
  const float side = std::max(bounds.width, bounds.height) + 2 * margin;
  const Vector2 center = bounds.center();
  return Engine::ShapeSprite{std::move(parts), {center.x - side / 2, center.y - side / 2, side, side}, true};
}
}  // namespace

Engine::Color RarityColor(Card::Rarity rarity) {
  switch (rarity) {
    case Card::Rarity::Gold: return Palette::GOLD_FRAME;
    case Card::Rarity::Silver: return Palette::SILVER_FRAME;
    case Card::Rarity::Bronze:
      // Bronze shares the final return, which also gives any value outside the enum a colour.
      break;
  }
  return Palette::BRONZE_FRAME;
}

void RegisterCardPictures(const GameTables& tables) {
  Engine::SpriteShapes::Register(tables.goldCard, Frame(RarityColor(Card::Rarity::Gold)));
  Engine::SpriteShapes::Register(tables.silverCard, Frame(RarityColor(Card::Rarity::Silver)));
  Engine::SpriteShapes::Register(tables.bronzeCard, Frame(RarityColor(Card::Rarity::Bronze)));
  Engine::SpriteShapes::Register(LOCK_SPRITE, Padlock());
  for (const Card& card : tables.cards) {
    std::optional<Engine::ShapeSprite> picture = Fighter(card);
    // A card without a look is logged and gets no picture under either name; the remaining cards
    // still get theirs.
    if (!picture) {
      Engine::Log::Error("card \"" + card.name + "\" has no fighter to picture (template \"" + card.templateName +
                         "\")");
      continue;
    }
    // The copy has to come first, since the next call may empty the picture.
    Engine::SpriteShapes::Register(card.icon_shop, *picture);
    Engine::SpriteShapes::Register(card.icon, std::move(*picture));
  }
}

}  // namespace Valdrenn::Scenes
