#pragma once
#include <vector>

#include "engine/render/Shape.h"
#include "game/look/Palette.h"

namespace Engine {
class ShapeRenderer;
}

namespace Valdrenn {

enum class WeaponKind { None, Sword, Spear, Axe, Bow, Staff };
enum class BodyShape { Round, Broad, Robe };
enum class HeadGear { None, Helmet, Hood, Crown };

// How a fighter looks, as the data a unit template carries: enough choices that every card and minion can be
// told apart at a glance, and the side's colour on each so the armies are too. The figure faces +x with its feet
// at the origin and is `size` world units tall. It becomes shape parts the engine draws and poses.
struct FighterLook {
  Engine::Color body = Palette::CLOTH;
  BodyShape bodyShape = BodyShape::Round;
  Engine::Color head = Palette::SKIN;
  HeadGear headGear = HeadGear::None;
  WeaponKind weapon = WeaponKind::None;
  bool shield = false;
  float size = 1;
  Engine::Color side = Palette::PLAYER_BLUE;  // the army's colour: the body's outline, a sash and the shield

  // The layered parts, back to front; the weapon's parts swing about the hand.
  std::vector<Engine::ShapePart> Parts() const;
  // Gives the renderer these parts and the figure's height.
  void ApplyTo(Engine::ShapeRenderer& renderer) const;
};

}  // namespace Valdrenn
