/*
 * Turns a FighterLook into a flat list of shape parts for the renderer. The list is in drawing
 * order, so the order in which the helpers append decides what covers what. Figures are built at
 * unit scale, facing +x with their feet near y 0; a rider is built in a list of its own and fitted
 * to the saddle, and a last pass scales everything by `size`. Where a part is turned, its rotation
 * is set through parts.back(), which has to happen right after that part is added.
 */
#include "game/look/FighterLook.h"

#include <cmath>
#include <numbers>

#include "engine/render/ColorMath.h"
#include "engine/render/ShapeParts.h"
#include "engine/render/ShapeRenderer.h"
#include "game/look/FigureParts.h"

namespace Valdrenn {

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

constexpr float OUTLINE = 0.035f;  // the side's outline around a body

// Called before the body is added, so that the body covers the tops of the legs.
void AddLegs(const FighterLook& look, bool riding, std::vector<ShapePart>& parts) {
  const Color legs = Shade(look.body, 0.6f);
  if (riding) {  // one leg hangs down the mount's flank
    parts.push_back(Box({0.04f, 0.1f}, {0.1f, 0.26f}, 0.04f, legs));
    parts.back().rotation = 15;
    return;
  }
  parts.push_back(Box({-0.07f, 0.11f}, {0.09f, 0.22f}, 0.04f, legs));
  parts.push_back(Box({0.07f, 0.11f}, {0.09f, 0.22f}, 0.04f, legs));
}

// A sash across the body in the side's colour.
void AddSash(const FighterLook& look, Vector2 at, float width, std::vector<ShapePart>& parts) {
  parts.push_back(Box(at, {width, 0.07f}, 0.03f, look.side));
  parts.back().rotation = -35;
}

void AddCloak(const FighterLook& look, std::vector<ShapePart>& parts) {
  // The cape goes in before the body, which then hides its front edge. Its polygon stands at the
  // origin, so its points are figure coordinates: it trails back to x -0.42, behind a figure that
  // faces +x.
  const Color cape = Shade(look.body, 0.75f);
  parts.push_back(
      Outlined(Polygon({0, 0}, {{-0.06f, 0.64f}, {0.06f, 0.6f}, {-0.08f, 0.3f}, {-0.42f, 0.08f}, {-0.3f, 0.34f}}, cape),
               look.side, OUTLINE));
  parts.push_back(Outlined(Box({0.02f, 0.4f}, {0.26f, 0.36f}, 0.1f, look.body), look.side, OUTLINE));
  AddSash(look, {0.02f, 0.42f}, 0.24f, parts);
}

// A boulder on stubby stone legs with a fist before and behind; its head is a small stone with a glowing eye.
void AddRock(const FighterLook& look, std::vector<ShapePart>& parts) {
  // Layered from the far side to the near one: the fist behind and the legs, then the boulder with
  // its dark marks, the head stone, and last the fist before. The pieces overlap so that no gap
  // shows: the legs reach up to y 0.17, while the boulder's underside lies at 0.45 - 0.32 = 0.13.
  const Color dark = Shade(look.body, 0.7f);
  parts.push_back(Circle({-0.34f, 0.36f}, 0.22f, dark));  // the fist behind
  parts.push_back(Box({-0.12f, 0.08f}, {0.16f, 0.18f}, 0.05f, dark));
  parts.push_back(Box({0.12f, 0.08f}, {0.16f, 0.18f}, 0.05f, dark));
  parts.push_back(Outlined(Polygon({0, 0.45f},
                                   {{-0.34f, -0.2f},
                                    {-0.38f, 0.08f},
                                    {-0.26f, 0.3f},
                                    {-0.02f, 0.36f},
                                    {0.22f, 0.3f},
                                    {0.36f, 0.12f},
                                    {0.32f, -0.18f},
                                    {0.12f, -0.32f},
                                    {-0.18f, -0.32f}},
                                   look.body),
                           look.side, OUTLINE));
  parts.push_back(Polygon({-0.1f, 0.5f}, {{-0.12f, 0.06f}, {0.02f, -0.02f}, {0.1f, 0.06f}, {0.02f, 0.0f}}, dark));
  parts.push_back(Polygon({0.14f, 0.3f}, {{-0.06f, 0.04f}, {0.06f, -0.04f}, {0.02f, 0.05f}}, dark));
  // Rests in the top of the boulder: its lowest point is at y 0.77, the boulder's peak at 0.81.
  parts.push_back(Outlined(
      Polygon({0.06f, 0.86f}, {{-0.13f, -0.07f}, {-0.1f, 0.08f}, {0.06f, 0.11f}, {0.14f, 0.0f}, {0.08f, -0.09f}},
              Shade(look.body, 1.1f)),
      dark, 0.02f));
  parts.push_back(Circle({0.12f, 0.87f}, 0.06f, Palette::RUNE_GLOW));
  parts.push_back(Outlined(Circle({0.34f, 0.3f}, 0.26f, Shade(look.body, 1.05f)), dark, 0.02f));  // the fist before
}

// A great spider: legs behind and before its body, a heavy abdomen marked in the side's colour, a small head with
// glowing eyes and fangs.
void AddSpider(const FighterLook& look, std::vector<ShapePart>& parts) {
  // Joints in figure coordinates; each foot is at y 0, the ground.
  struct Leg {
    Vector2 hip, knee, foot;
  };
  constexpr Leg FAR[] = {{{-0.02f, 0.4f}, {-0.3f, 0.72f}, {-0.55f, 0}},
                         {{0.02f, 0.4f}, {-0.1f, 0.75f}, {-0.28f, 0}},
                         {{0.08f, 0.4f}, {0.22f, 0.74f}, {0.3f, 0}},
                         {{0.12f, 0.38f}, {0.4f, 0.66f}, {0.58f, 0}}};
  constexpr Leg NEAR[] = {{{0, 0.36f}, {-0.22f, 0.66f}, {-0.46f, 0}},
                          {{0.05f, 0.36f}, {-0.02f, 0.7f}, {-0.16f, 0}},
                          {{0.1f, 0.36f}, {0.3f, 0.7f}, {0.42f, 0}},
                          {{0.14f, 0.34f}, {0.48f, 0.6f}, {0.68f, 0}}};
  // Appends four legs at the moment it is called, so the place of the call among the other parts
  // sets their depth. The parameter is a reference to an array of exactly four, so a set of
  // another length does not compile.
  const auto legs = [&](const Leg(&set)[4], Color color) {
    constexpr Vector2 thick{0, 0.035f};
    for (const Leg& leg : set)
      parts.push_back(
          Polygon({0, 0}, {leg.hip + thick, leg.knee + thick, leg.foot, leg.knee - thick, leg.hip - thick}, color));
  };
  const Color leg = Shade(look.body, 1.6f);
  legs(FAR, Shade(leg, 0.7f));
  parts.push_back(Outlined(Circle({-0.22f, 0.44f}, 0.56f, look.body), look.side, OUTLINE));
  parts.push_back(Polygon({-0.24f, 0.46f},
                          {{-0.1f, 0.1f}, {0.1f, 0.1f}, {0.03f, 0}, {0.1f, -0.1f}, {-0.1f, -0.1f}, {-0.03f, 0}},
                          look.side));
  parts.push_back(Outlined(Circle({0.2f, 0.36f}, 0.3f, look.head), look.side, OUTLINE));
  for (const Vector2 eye : {Vector2{0.26f, 0.42f}, Vector2{0.32f, 0.39f}, Vector2{0.22f, 0.45f}})
    parts.push_back(Circle(eye, 0.045f, Palette::FLAME_CORE));
  parts.push_back(Polygon({0.33f, 0.26f}, {{-0.03f, 0.03f}, {0.04f, 0.02f}, {0.02f, -0.08f}}, Palette::IVORY));
  // Added last, so that the near legs pass in front of the abdomen and the head, as the far ones
  // pass behind.
  legs(NEAR, leg);
}

// `riding` matters only to the shapes that call AddLegs. Rock and Spider bring their own legs, and
// a robe hides them, so these three look the same on a mount as on the ground. The sash widths are
// chosen per shape to stay within the body: 0.42 on a broad body 0.46 wide.
void AddBody(const FighterLook& look, bool riding, std::vector<ShapePart>& parts) {
  switch (look.bodyShape) {
    case BodyShape::Rock: return AddRock(look, parts);
    case BodyShape::Spider: return AddSpider(look, parts);
    case BodyShape::Cloak: AddLegs(look, riding, parts); return AddCloak(look, parts);
    case BodyShape::Round:
      AddLegs(look, riding, parts);
      parts.push_back(Outlined(Circle({0, 0.4f}, 0.44f, look.body), look.side, OUTLINE));
      return AddSash(look, {0, 0.42f}, 0.34f, parts);
    case BodyShape::Broad:
      AddLegs(look, riding, parts);
      parts.push_back(Outlined(Box({0, 0.4f}, {0.46f, 0.4f}, 0.08f, look.body), look.side, OUTLINE));
      return AddSash(look, {0, 0.42f}, 0.42f, parts);
    case BodyShape::Robe:
      // The hem comes down to y 0.02, which is why no legs are drawn. The belt below replaces the
      // slanting sash as the mark of the side.
      parts.push_back(
          Outlined(Polygon({0, 0.3f}, {{-0.25f, -0.28f}, {0.25f, -0.28f}, {0.13f, 0.22f}, {-0.13f, 0.22f}}, look.body),
                   look.side, OUTLINE));
      parts.push_back(Box({0, 0.36f}, {0.3f, 0.06f}, 0.02f, look.side));
      return;
  }
}

// Only figures with a head of their own wear head gear: a golem's head stone and a spider's head are its body's.
bool HasHead(BodyShape shape) { return shape != BodyShape::Rock && shape != BodyShape::Spider; }

// The gear is added after the head and the eye and so lies over them. Its positions are fixed
// numbers fitted to a head at (0.02, 0.78): moving or resizing the head means adjusting every
// case.
void AddHead(const FighterLook& look, std::vector<ShapePart>& parts) {
  parts.push_back(Outlined(Circle({0.02f, 0.78f}, 0.3f, look.head), Shade(look.head, 0.55f), 0.025f));
  parts.push_back(Circle({0.1f, 0.8f}, 0.05f, INK));  // the eye shows which way it faces
  switch (look.headGear) {
    case HeadGear::None:
      break;
    case HeadGear::Helmet: {
      std::vector<Vector2> dome;
      // Half a circle from the front over the top to the back, 13 points 15 degrees apart. The
      // polygon's closing edge joins the two ends and makes the level rim at y 0.8.
      Figure::AddArc(dome, 0.175f, 0, 180, 12);
      parts.push_back(Outlined(Polygon({0.02f, 0.8f}, std::move(dome), METAL), INK, 0.02f));
      break;
    }
    case HeadGear::Hood:
      parts.push_back(Polygon({0.02f, 0.84f}, {{-0.19f, -0.14f}, {0.19f, -0.02f}, {0.08f, 0.13f}, {-0.1f, 0.2f}},
                              Shade(look.body, 0.75f)));
      break;
    case HeadGear::Crown:
      // Three peaks, the middle one slightly higher (0.12 against 0.11), with notches down to 0.05
      // between them.
      parts.push_back(Outlined(Polygon({0.02f, 0.9f},
                                       {{-0.13f, 0}, {0.13f, 0}, {0.13f, 0.11f}, {0.07f, 0.05f}, {0, 0.12f},
                                        {-0.07f, 0.05f}, {-0.13f, 0.11f}},
                                       GOLD),
                               Shade(GOLD, 0.6f), 0.015f));
      break;
    case HeadGear::WizardHat: {
      // Some of the side's colour is mixed into the cloth, so the hat differs between the armies
      // too.
      const Color hat = Mix(Shade(look.body, 0.55f), look.side, 0.25f);
      parts.push_back(Box({0.02f, 0.86f}, {0.46f, 0.06f}, 0.03f, hat));  // the brim
      // The tip leans back, away from the face, and reaches y 0.88 + 0.42 = 1.3, above the unit
      // height of the figure.
      parts.push_back(
          Outlined(Polygon({0.02f, 0.88f}, {{-0.15f, 0}, {0.15f, 0}, {-0.04f, 0.38f}, {-0.16f, 0.42f}}, hat),
                   Shade(hat, 0.6f), 0.015f));
      parts.push_back(Box({0.02f, 0.9f}, {0.3f, 0.04f}, 0.01f, GOLD));  // its band
      break;
    }
  }
}

// A standing figure, or a rider seated on its mount (one leg down the flank).
void AddFigure(const FighterLook& look, bool riding, std::vector<ShapePart>& parts) {
  // The weapon comes after the head, so a long haft passes in front of the face, and the shield
  // comes last, in front of everything.
  Figure::AddBackGear(look, parts);
  AddBody(look, riding, parts);
  if (HasHead(look.bodyShape)) AddHead(look, parts);
  Figure::AddWeapon(look, parts);
  Figure::AddShield(look, parts);
}
}  // namespace

namespace Figure {

// Appends steps + 1 points, both ends included, and leaves what `points` already holds, so two
// calls can trace the outer and the inner edge of a crescent. The angles may run downwards, which
// the inner edge needs to keep the outline in one direction. `steps` must be at least 1, since it
// divides: from 0 to 180 in 12 steps, i = 3 gives 45 degrees.
void AddArc(std::vector<Vector2>& points, float r, float fromDegrees, float toDegrees, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps)) *
                    std::numbers::pi_v<float> / 180;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
}

// Scales a part about the figure's origin, then shifts it. Only the offset and the swing pivot are
// positions in the figure and take the shift; the points are relative to the offset, so shifting
// them would count the move twice. The pivot has to follow, or a rider's weapon would swing about
// the place where a standing figure has its hand. Rotation stays, as an even scale keeps angles.
void Place(ShapePart& part, float k, Vector2 shift) {
  part.offset = part.offset * k + shift;
  part.size = part.size * k;
  part.cornerRadius *= k;
  part.outline *= k;
  for (Vector2& point : part.points) point = point * k;
  if (part.swingPivot) *part.swingPivot = *part.swingPivot * k + shift;
}

}  // namespace Figure

std::vector<ShapePart> FighterLook::Parts() const {
  std::vector<ShapePart> parts;
  if (mount == Mount::None) {
    AddFigure(*this, false, parts);
  } else {
    // The mount's parts go in first, so the rider is drawn over them.
    const Figure::Saddle saddle = Figure::AddMount(mount, side, parts);
    // A list of its own, so that the saddle's scale and seat touch the rider's parts and not the
    // mount's.
    std::vector<ShapePart> rider;
    AddFigure(*this, true, rider);
    for (ShapePart& part : rider) {
      Figure::Place(part, saddle.scale, saddle.seat);
      parts.push_back(std::move(part));
    }
  }
  // Has to come last, as the seat is given at unit scale. With a saddle scale of 0.5, a seat at y
  // 0.6 and a size of 2, a rider's head at y 0.78 goes to 0.99 and then to 1.98.
  for (ShapePart& part : parts) Figure::Place(part, size);
  return parts;
}

// Replaces the renderer's parts with freshly built ones; a later change to the look shows only
// after another call. The height is `size` itself, not measured from the parts, so a tall hat or a
// raised weapon does not add to it.
void FighterLook::ApplyTo(Engine::ShapeRenderer& renderer) const {
  renderer.parts = Parts();
  renderer.figureHeight = size;
}

}  // namespace Valdrenn
