// What a fighter carries: the weapon in its hand, its shield and what hangs on its back.
#include "engine/render/ColorMath.h"
#include "engine/render/ShapeParts.h"
#include "game/look/FigureParts.h"

namespace Valdrenn::Figure {

namespace {
using Engine::Color;
using Engine::Mix;
using Engine::Shade;
using Engine::ShapePart;
using Engine::Vector2;
using Engine::Parts::Box;
using Engine::Parts::Circle;
using Engine::Parts::Outlined;
using Engine::Parts::Polygon;
using Palette::GOLD;
using Palette::INK;
using Palette::METAL;
using Palette::WOOD;

// A crescent bulging forward around `at`, `radius` high, and its string.
void AddBowLimbs(Vector2 at, float radius, float thickness, std::vector<ShapePart>& parts) {
  std::vector<Vector2> crescent;
  AddArc(crescent, radius, -70, 70, 10);
  AddArc(crescent, radius - thickness, 70, -70, 10);
  parts.push_back(Outlined(Polygon(at, std::move(crescent), WOOD), INK, 0.012f));
  parts.push_back(Box(at + Vector2{radius * 0.34f, 0}, {0.012f, radius * 1.88f}, 0, Palette::BOWSTRING));
}

// A staff in the hand; its crown is drawn by the caller at the top, HAND + (0, 0.62).
void AddStaffHaft(std::vector<ShapePart>& parts) {
  parts.push_back(Box(HAND + Vector2{0, 0.18f}, {0.04f, 0.85f}, 0.015f, Shade(WOOD, 0.75f)));
}

constexpr Vector2 CROWN = HAND + Vector2{0, 0.62f};

// Draws the weapon; false when it is held still rather than swung (a bow is drawn, a lance couched).
bool Weapon(const FighterLook& look, std::vector<ShapePart>& parts) {
  switch (look.weapon) {
    case WeaponKind::None: return false;
    case WeaponKind::Sword:
      parts.push_back(Outlined(Box(HAND + Vector2{0, 0.25f}, {0.05f, 0.42f}, 0.02f, METAL), INK, 0.015f));
      parts.push_back(Box(HAND + Vector2{0, 0.04f}, {0.14f, 0.035f}, 0.01f, GOLD));
      parts.push_back(Box(HAND, {0.04f, 0.09f}, 0.01f, WOOD));
      return true;
    case WeaponKind::Spear:
      parts.push_back(Box(HAND + Vector2{0, 0.15f}, {0.035f, 0.9f}, 0.015f, WOOD));
      parts.push_back(
          Outlined(Polygon(HAND + Vector2{0, 0.6f}, {{-0.05f, 0}, {0.05f, 0}, {0, 0.15f}}, METAL), INK, 0.012f));
      return true;
    case WeaponKind::Axe:
      parts.push_back(Box(HAND + Vector2{0, 0.2f}, {0.04f, 0.55f}, 0.015f, WOOD));
      parts.push_back(Outlined(Polygon(HAND + Vector2{0.04f, 0.4f},
                                       {{0, -0.07f}, {0.12f, -0.13f}, {0.15f, 0}, {0.12f, 0.13f}, {0, 0.07f}}, METAL),
                               INK, 0.015f));
      return true;
    case WeaponKind::Bow: AddBowLimbs(HAND + Vector2{-0.06f, 0}, 0.32f, 0.05f, parts); return false;
    case WeaponKind::Crossbow: {
      // A stock held level at the chest, a short steel bow across its front end and a bolt laid on it.
      const Vector2 front = HAND + Vector2{0.32f, 0.08f};
      parts.push_back(Outlined(Box(HAND + Vector2{0.1f, 0.06f}, {0.46f, 0.07f}, 0.02f, WOOD), INK, 0.012f));
      parts.push_back(Box(HAND + Vector2{0.14f, 0.11f}, {0.34f, 0.02f}, 0, METAL));
      std::vector<Vector2> prod;
      AddArc(prod, 0.2f, -80, 80, 8);
      AddArc(prod, 0.17f, 80, -80, 8);
      parts.push_back(Outlined(Polygon(front + Vector2{-0.16f, 0}, std::move(prod), Shade(METAL, 0.8f)), INK, 0.012f));
      parts.push_back(Polygon(front + Vector2{0.04f, 0.03f}, {{0, 0.03f}, {0.07f, 0}, {0, -0.03f}}, METAL));
      return false;
    }
    case WeaponKind::Lance: {
      // Couched level and pointing ahead: a long cone behind a round guard, a pennon in the side's colour.
      const Vector2 grip = HAND + Vector2{0, 0.02f};
      parts.push_back(Outlined(
          Polygon(grip, {{-0.2f, 0.04f}, {1.05f, 0.005f}, {1.05f, -0.005f}, {-0.2f, -0.04f}}, Mix(WOOD, GOLD, 0.35f)),
          INK, 0.012f));
      parts.push_back(Polygon(grip + Vector2{0.62f, 0.02f}, {{0, 0}, {0.26f, 0.01f}, {0, 0.14f}}, look.side));
      parts.push_back(Outlined(Circle(grip + Vector2{0.06f, 0}, 0.16f, METAL), INK, 0.012f));
      return false;
    }
    case WeaponKind::Scythe: {
      parts.push_back(Box(HAND + Vector2{0, 0.2f}, {0.035f, 1}, 0.015f, Shade(WOOD, 0.6f)));
      std::vector<Vector2> blade;
      AddArc(blade, 0.42f, 90, 30, 10);
      AddArc(blade, 0.34f, 40, 90, 10);
      parts.push_back(Outlined(Polygon(HAND + Vector2{0, 0.28f}, std::move(blade), METAL), INK, 0.015f));
      return true;
    }
    case WeaponKind::Daggers:
      // One blade forward in the hand, the other held back, reversed, at the hip.
      parts.push_back(Outlined(Box(HAND + Vector2{0.03f, 0.13f}, {0.04f, 0.2f}, 0.02f, METAL), INK, 0.012f));
      parts.back().rotation = -25;
      parts.push_back(Box(HAND, {0.1f, 0.03f}, 0.01f, Shade(WOOD, 0.5f)));
      parts.push_back(Outlined(Box({-0.2f, 0.3f}, {0.04f, 0.2f}, 0.02f, METAL), INK, 0.012f));
      parts.back().rotation = 35;
      return true;
    case WeaponKind::Keg:
      // Lifted over the head in both hands, banded, its fuse alight.
      parts.push_back(Outlined(Box({0.04f, 1.1f}, {0.34f, 0.28f}, 0.08f, WOOD), INK, 0.015f));
      for (const float y : {1.02f, 1.18f}) parts.push_back(Box({0.04f, y}, {0.34f, 0.03f}, 0, Shade(METAL, 0.7f)));
      parts.push_back(Box({0.14f, 1.29f}, {0.02f, 0.1f}, 0, INK));
      parts.back().rotation = -20;
      parts.push_back(Circle({0.17f, 1.35f}, 0.1f, Palette::FLAME));
      parts.push_back(Circle({0.17f, 1.35f}, 0.05f, Palette::FLAME_CORE));
      return false;
    case WeaponKind::Ram: {
      // A log carried level at the waist, far out before the body, capped with an iron head.
      const Vector2 log = HAND + Vector2{0.2f, -0.12f};
      parts.push_back(Outlined(Box(log, {1, 0.16f}, 0.06f, WOOD), Shade(WOOD, 0.5f), 0.015f));
      for (const float x : {-0.3f, 0.1f})
        parts.push_back(Box(log + Vector2{x, 0}, {0.03f, 0.16f}, 0, Shade(WOOD, 0.6f)));
      parts.push_back(Outlined(Box(log + Vector2{0.52f, 0}, {0.16f, 0.24f}, 0.05f, Shade(METAL, 0.75f)), INK, 0.015f));
      return false;
    }
    case WeaponKind::Staff:
      AddStaffHaft(parts);
      parts.push_back(Outlined(Circle(CROWN, 0.13f, Mix(look.side, Color::white(), 0.5f)), look.side, 0.025f));
      return true;
    case WeaponKind::FlameStaff:
      AddStaffHaft(parts);
      parts.push_back(Polygon(CROWN, {{-0.09f, -0.04f}, {0.09f, -0.04f}, {0.06f, 0.1f}, {0, 0.24f}, {-0.07f, 0.1f}},
                              Palette::FLAME));
      parts.push_back(Polygon(CROWN, {{-0.04f, -0.02f}, {0.04f, -0.02f}, {0, 0.12f}}, Palette::FLAME_CORE));
      return true;
    case WeaponKind::StormStaff:
      AddStaffHaft(parts);
      parts.push_back(Outlined(
          Polygon(CROWN, {{-0.02f, 0.26f}, {0.09f, 0.12f}, {0.02f, 0.1f}, {0.08f, -0.04f}, {-0.07f, 0.12f}, {0, 0.14f}},
                  Palette::LIGHTNING),
          Shade(GOLD, 0.7f), 0.012f));
      return true;
    case WeaponKind::RuneStone: {
      // Held up before the chest in both hands, glowing.
      const Vector2 at = HAND + Vector2{0.08f, 0.04f};
      parts.push_back(Circle(at, 0.32f, Palette::RUNE_GLOW.WithAlpha(0.25f)));
      parts.push_back(Outlined(Box(at, {0.2f, 0.28f}, 0.06f, Palette::TABLET), INK, 0.015f));
      parts.push_back(
          Polygon(at, {{-0.05f, 0.08f}, {0.05f, 0.08f}, {-0.02f, 0}, {0.05f, -0.08f}, {-0.05f, -0.08f}, {0.01f, 0}},
                  Palette::RUNE_GLOW));
      return false;
    }
  }
  return false;
}
}  // namespace

void AddBackGear(const FighterLook& look, std::vector<ShapePart>& parts) {
  if (look.weapon != WeaponKind::Bow) return;
  // The archer's quiver, its arrows' fletching over the shoulder.
  parts.push_back(Outlined(Box({-0.2f, 0.52f}, {0.12f, 0.34f}, 0.04f, Shade(WOOD, 0.8f)), INK, 0.012f));
  parts.back().rotation = 20;
  for (const float x : {-0.3f, -0.24f, -0.18f}) {
    parts.push_back(Polygon({x, 0.74f}, {{-0.025f, 0}, {0.025f, 0}, {0, 0.08f}}, Palette::BOWSTRING));
  }
}

void AddWeapon(const FighterLook& look, std::vector<ShapePart>& parts) {
  const std::size_t first = parts.size();
  if (!Weapon(look, parts)) return;
  for (std::size_t i = first; i < parts.size(); ++i) parts[i].swingPivot = HAND;
}

void AddShield(const FighterLook& look, std::vector<ShapePart>& parts) {
  if (!look.shield) return;
  // A tower shield before the body, from the knees to the shoulders.
  parts.push_back(Outlined(Box({0.25f, 0.38f}, {0.22f, 0.5f}, 0.05f, look.side), METAL, 0.03f));
  parts.push_back(Box({0.25f, 0.38f}, {0.04f, 0.42f}, 0.01f, Shade(look.side, 0.7f)));
  parts.push_back(Circle({0.25f, 0.4f}, 0.08f, METAL));
}

}  // namespace Valdrenn::Figure
