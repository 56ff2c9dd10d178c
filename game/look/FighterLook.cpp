/*
 * Turns a FighterLook's choices into a flat list of shape parts. Parts runs the body, head, weapon
 * and shield helpers in that order, each appending to the same vector, so the order of the calls
 * is the drawing order. The helpers work on a figure one unit tall, and only at the end is every
 * part scaled to the look's size. ApplyTo hands the result to a renderer.
 */
#include "game/look/FighterLook.h"

#include <cmath>
#include <numbers>

#include "engine/render/ColorMath.h"
#include "engine/render/ShapeParts.h"
#include "engine/render/ShapeRenderer.h"

namespace Valdrenn {

namespace {
using Engine::Color;
using Engine::Mix;
using Engine::Parts::Box;
using Engine::Parts::Circle;
using Engine::Parts::Outlined;
using Engine::Parts::Polygon;
using Engine::Shade;
using Engine::ShapePart;
using Engine::Vector2;
using Palette::GOLD;
using Palette::INK;
using Palette::METAL;
using Palette::WOOD;

// Where the weapon hand is, on a figure one unit tall.
constexpr Vector2 HAND{0.18f, 0.45f};

// Points of an arc of radius r around the origin, from one angle to another (degrees).
void AddArc(std::vector<Vector2>& points, float r, float fromDegrees, float toDegrees, int steps) {
  // Both ends are included, so this adds steps + 1 points. The angle may also run downwards, which
  // reverses the order of the points.
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps)) *
                    std::numbers::pi_v<float> / 180;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
}

void AddBody(const FighterLook& look, std::vector<ShapePart>& parts) {
  const Color legs = Shade(look.body, 0.6f);
  // A box is given by its centre and full size: centre 0.11 and height 0.22 put the foot at 0 and
  // the top at 0.22.
  parts.push_back(Box({-0.07f, 0.11f}, {0.09f, 0.22f}, 0.04f, legs));
  parts.push_back(Box({0.07f, 0.11f}, {0.09f, 0.22f}, 0.04f, legs));
  switch (look.bodyShape) {
    case BodyShape::Round:
      parts.push_back(Outlined(Circle({0, 0.4f}, 0.44f, look.body), look.side, 0.035f));
      parts.push_back(Box({0, 0.42f}, {0.34f, 0.07f}, 0.03f, look.side));
      // Tilts the sash just added, so it must directly follow that push. The robe's belt stays
      // level.
      parts.back().rotation = -35;
      break;
    case BodyShape::Broad:
      parts.push_back(Outlined(Box({0, 0.4f}, {0.46f, 0.4f}, 0.08f, look.body), look.side, 0.035f));
      parts.push_back(Box({0, 0.42f}, {0.42f, 0.07f}, 0.03f, look.side));
      parts.back().rotation = -35;
      break;
    case BodyShape::Robe:
      // The points are relative to the centre at 0.3, so the robe runs from 0.02 to 0.52 and hides
      // most of the legs, which were added before it.
      parts.push_back(Outlined(
          Polygon({0, 0.3f}, {{-0.25f, -0.28f}, {0.25f, -0.28f}, {0.13f, 0.22f}, {-0.13f, 0.22f}}, look.body),
          look.side, 0.035f));
      parts.push_back(Box({0, 0.36f}, {0.3f, 0.06f}, 0.02f, look.side));
      break;
  }
}

// Head gear comes after the head and the eye and so lies over them.
void AddHead(const FighterLook& look, std::vector<ShapePart>& parts) {
  parts.push_back(Outlined(Circle({0.02f, 0.78f}, 0.3f, look.head), Shade(look.head, 0.55f), 0.025f));
  parts.push_back(Circle({0.1f, 0.8f}, 0.05f, INK));  // the eye shows which way it faces
  switch (look.headGear) {
    case HeadGear::None:
      break;
    case HeadGear::Helmet: {
      std::vector<Vector2> dome;
      // Half a circle from the right over the top to the left, 13 points; closing the polygon
      // makes the helmet's flat lower edge. Its radius is a little larger than the head's so that
      // it caps it.
      AddArc(dome, 0.175f, 0, 180, 12);
      parts.push_back(Outlined(Polygon({0.02f, 0.8f}, std::move(dome), METAL), INK, 0.02f));
      break;
    }
    case HeadGear::Hood:
      parts.push_back(Polygon({0.02f, 0.84f}, {{-0.19f, -0.14f}, {0.19f, -0.02f}, {0.08f, 0.13f}, {-0.1f, 0.2f}},
                              Shade(look.body, 0.75f)));
      break;
    case HeadGear::Crown:
      parts.push_back(Outlined(Polygon({0.02f, 0.9f},
                                       {{-0.13f, 0}, {0.13f, 0}, {0.13f, 0.11f}, {0.07f, 0.05f}, {0, 0.12f},
                                        {-0.07f, 0.05f}, {-0.13f, 0.11f}},
                                       GOLD),
                               Shade(GOLD, 0.6f), 0.015f));
      break;
  }
}

// Weapons are drawn upright in the hand; the pose swings them about it.
void AddWeapon(const FighterLook& look, std::vector<ShapePart>& parts) {
  // Remembers where the weapon's parts begin, so that the loop at the end leaves the body and head
  // without a pivot.
  const std::size_t first = parts.size();
  bool swings = true;
  switch (look.weapon) {
    case WeaponKind::None:
      return;
    case WeaponKind::Sword:
      // The blade's centre is 0.25 above the hand and its height 0.42, so it spans 0.04 to 0.46
      // above it and starts where the guard is centred.
      parts.push_back(Outlined(Box(HAND + Vector2{0, 0.25f}, {0.05f, 0.42f}, 0.02f, METAL), INK, 0.015f));
      parts.push_back(Box(HAND + Vector2{0, 0.04f}, {0.14f, 0.035f}, 0.01f, GOLD));
      parts.push_back(Box(HAND, {0.04f, 0.09f}, 0.01f, WOOD));
      break;
    case WeaponKind::Spear:
      parts.push_back(Box(HAND + Vector2{0, 0.15f}, {0.035f, 0.9f}, 0.015f, WOOD));
      parts.push_back(Outlined(Polygon(HAND + Vector2{0, 0.6f}, {{-0.05f, 0}, {0.05f, 0}, {0, 0.15f}}, METAL), INK,
                               0.012f));
      break;
    case WeaponKind::Axe:
      parts.push_back(Box(HAND + Vector2{0, 0.2f}, {0.04f, 0.55f}, 0.015f, WOOD));
      parts.push_back(Outlined(Polygon(HAND + Vector2{0.04f, 0.4f},
                                       {{0, -0.07f}, {0.12f, -0.13f}, {0.15f, 0}, {0.12f, 0.13f}, {0, 0.07f}}, METAL),
                               INK, 0.015f));
      break;
    case WeaponKind::Bow: {
      // A crescent bulging forward and its string; a bow is drawn, not swung.
      swings = false;
      std::vector<Vector2> crescent;
      AddArc(crescent, 0.32f, -70, 70, 10);
      // The inner arc runs backwards so the outline goes up the outer edge and returns down the
      // inner one; in the same direction the polygon would cross itself.
      AddArc(crescent, 0.27f, 70, -70, 10);
      parts.push_back(Outlined(Polygon(HAND + Vector2{-0.06f, 0}, std::move(crescent), WOOD), INK, 0.012f));
      // The string joins the outer arc's tips: 0.32 * cos 70° - 0.06 is about 0.05 forward of the
      // hand, and 2 * 0.32 * sin 70° is about 0.6 long.
      parts.push_back(Box(HAND + Vector2{0.05f, 0}, {0.012f, 0.6f}, 0, Palette::BOWSTRING));
      break;
    }
    case WeaponKind::Staff:
      parts.push_back(Box(HAND + Vector2{0, 0.18f}, {0.04f, 0.85f}, 0.015f, Shade(WOOD, 0.75f)));
      parts.push_back(Outlined(Circle(HAND + Vector2{0, 0.62f}, 0.13f, Mix(look.side, Color::white(), 0.5f)),
                               look.side, 0.025f));
      break;
  }
  if (!swings) return;
  // One shared pivot makes all pieces of a weapon turn together as a rigid whole.
  for (std::size_t i = first; i < parts.size(); ++i) parts[i].swingPivot = HAND;
}

// Added last, so the shield covers the body's front and the weapon hand, whose x of 0.18 falls
// within its span of 0.155 to 0.325.
void AddShield(const FighterLook& look, std::vector<ShapePart>& parts) {
  if (!look.shield) return;
  parts.push_back(Outlined(Box({0.24f, 0.38f}, {0.17f, 0.3f}, 0.06f, look.side), METAL, 0.03f));
  parts.push_back(Circle({0.24f, 0.38f}, 0.06f, METAL));
}

// Scales every length about the origin, which keeps the feet on the ground; rotation is an angle
// and stays. A length left out here would be wrong for any size but 1. At size 1.5 the hand's
// pivot moves from (0.18, 0.45) to (0.27, 0.675).
void Scale(ShapePart& part, float k) {
  part.offset = part.offset * k;
  part.size = part.size * k;
  part.cornerRadius *= k;
  part.outline *= k;
  for (Vector2& point : part.points) point = point * k;
  if (part.swingPivot) *part.swingPivot = *part.swingPivot * k;
}
}  // namespace

std::vector<ShapePart> FighterLook::Parts() const {
  std::vector<ShapePart> parts;
  AddBody(*this, parts);
  AddHead(*this, parts);
  AddWeapon(*this, parts);
  AddShield(*this, parts);
  for (ShapePart& part : parts) Scale(part, size);
  return parts;
}

void FighterLook::ApplyTo(Engine::ShapeRenderer& renderer) const {
  // The renderer gets a finished list, so a later change to the look shows only after another
  // call.
  renderer.parts = Parts();
  renderer.figureHeight = size;
}

}  // namespace Valdrenn
