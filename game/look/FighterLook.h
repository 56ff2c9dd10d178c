#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/render/Shape.h"
#include "game/look/Palette.h"

namespace Engine {
class ShapeRenderer;
}

namespace Valdrenn {

// The choices of a look, each with the names content files give them, in the order of the values.
enum class WeaponKind {
  None,
  Sword,
  Spear,
  Axe,
  Bow,
  Staff,
  Crossbow,    // a stock held level with a short bow across its front
  Lance,       // a long cone held level, pointing ahead
  Scythe,      // a long haft with a curved blade at its top
  Daggers,     // two short blades, one forward, one held back
  Keg,         // a powder keg lifted over the head, its fuse alight
  Ram,         // a log with an iron head, carried level before the body
  FlameStaff,  // a staff crowned with a flame
  StormStaff,  // a staff crowned with a lightning bolt
  RuneStone,   // a glowing stone with a rune, held up before the chest
};
inline constexpr std::array<std::string_view, 15> WEAPON_NAMES = {
    "None",   "Sword",   "Spear", "Axe", "Bow",        "Staff",      "Crossbow", "Lance",
    "Scythe", "Daggers", "Keg",   "Ram", "FlameStaff", "StormStaff", "RuneStone"};

enum class BodyShape {
  Round,
  Broad,
  Robe,
  Cloak,   // a slim body under a cape that trails behind
  Rock,    // a boulder with stone fists and a small head stone: no one inside
  Spider,  // a great spider: abdomen, head and eight legs, no one riding it
};
inline constexpr std::array<std::string_view, 6> BODY_SHAPE_NAMES = {"Round", "Broad", "Robe",
                                                                     "Cloak", "Rock",  "Spider"};

enum class HeadGear { None, Helmet, Hood, Crown, WizardHat };
inline constexpr std::array<std::string_view, 5> HEAD_GEAR_NAMES = {"None", "Helmet", "Hood", "Crown", "WizardHat"};

// A beast the fighter rides: it carries the rider, smaller, on its back.
enum class Mount { None, Boar, Horse };
inline constexpr std::array<std::string_view, 3> MOUNT_NAMES = {"None", "Boar", "Horse"};

// How a fighter looks, as the data a unit template carries: enough choices that every card and minion can be
// told apart at a glance, and the side's colour on each so the armies are too. The figure faces +x with its feet
// (or its mount's) at the origin and is `size` world units tall. It becomes shape parts the engine draws and poses.
struct FighterLook {
  Engine::Color body = Palette::CLOTH;
  BodyShape bodyShape = BodyShape::Round;
  Engine::Color head = Palette::SKIN;
  HeadGear headGear = HeadGear::None;
  WeaponKind weapon = WeaponKind::None;
  bool shield = false;
  Mount mount = Mount::None;
  float size = 1;
  Engine::Color side = Palette::PLAYER_BLUE;  // the army's colour: the body's outline, a sash and the shield

  // The layered parts, back to front; the weapon's parts swing about the hand.
  std::vector<Engine::ShapePart> Parts() const;
  // Gives the renderer these parts and the figure's height.
  void ApplyTo(Engine::ShapeRenderer& renderer) const;
};

}  // namespace Valdrenn
