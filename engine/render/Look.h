#pragma once
#include <vector>

#include "engine/render/Shape.h"
#include "engine/ui/Color.h"

namespace Engine {

class ShapeRenderer;

enum class WeaponKind { None, Sword, Spear, Axe, Bow, Staff };
enum class BodyShape { Round, Broad, Robe };
enum class HeadGear { None, Helmet, Hood, Crown };

// How a fighter looks, as the data a unit template carries: enough choices that every card and minion can be
// told apart at a glance, and the side's colour on each so the armies are too. The figure faces +x with its feet
// at the origin and is `size` world units tall.
struct Look {
  Color body{0.55f, 0.55f, 0.6f};
  BodyShape bodyShape = BodyShape::Round;
  Color head{0.96f, 0.8f, 0.65f};
  HeadGear headGear = HeadGear::None;
  WeaponKind weapon = WeaponKind::None;
  bool shield = false;
  float size = 1;
  Color side{0.25f, 0.5f, 1};  // the army's colour: the body's outline, a sash and the shield

  // The layered parts, back to front; the weapon's parts swing about the hand.
  std::vector<ShapePart> Parts() const;
  // Gives the renderer these parts and the figure's height.
  void ApplyTo(ShapeRenderer& renderer) const;
};

}  // namespace Engine
