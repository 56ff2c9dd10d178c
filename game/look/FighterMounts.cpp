// The beasts fighters ride, each with the side's colour on it so the armies stay apart.
#include "engine/render/ColorMath.h"
#include "engine/render/ShapeParts.h"
#include "game/look/FigureParts.h"

namespace Valdrenn::Figure {

namespace {
using Engine::Color;
using Engine::Shade;
using Engine::ShapePart;
using Engine::Vector2;
using Engine::Parts::Box;
using Engine::Parts::Circle;
using Engine::Parts::Outlined;
using Engine::Parts::Polygon;
using Palette::INK;

constexpr float OUTLINE = 0.03f;

void AddLegs(std::initializer_list<float> xs, float length, float width, Color color, std::vector<ShapePart>& parts) {
  for (const float x : xs) parts.push_back(Box({x, length / 2}, {width, length}, width / 2, color));
}

// A war boar: low and long, a bristled back, a snout with ivory tusks.
Saddle AddBoar(Color side, std::vector<ShapePart>& parts) {
  const Color hide = Palette::BOAR_HIDE, dark = Shade(hide, 0.65f);
  AddLegs({-0.3f, 0.16f}, 0.2f, 0.09f, dark, parts);  // the far legs
  parts.push_back(Polygon(
      {-0.02f, 0.44f},
      {{-0.36f, 0}, {-0.22f, 0.1f}, {-0.12f, 0.03f}, {0, 0.12f}, {0.12f, 0.03f}, {0.24f, 0.1f}, {0.32f, -0.02f}},
      dark));  // the bristles along its back
  parts.push_back(Outlined(Box({0, 0.3f}, {0.8f, 0.32f}, 0.15f, hide), side, OUTLINE));
  parts.push_back(
      Outlined(Polygon({0, 0}, {{0.28f, 0.44f}, {0.58f, 0.28f}, {0.6f, 0.18f}, {0.4f, 0.12f}, {0.26f, 0.16f}}, hide),
               side, OUTLINE));
  parts.push_back(Circle({0.58f, 0.23f}, 0.1f, Shade(hide, 1.35f)));  // the snout
  parts.push_back(Polygon({0.5f, 0.2f}, {{0, 0}, {0.05f, 0}, {0.07f, 0.14f}}, Palette::IVORY));
  parts.push_back(Polygon({0.36f, 0.45f}, {{-0.04f, -0.03f}, {0.04f, -0.03f}, {-0.02f, 0.08f}}, dark));  // an ear
  parts.push_back(Circle({0.44f, 0.33f}, 0.05f, INK));
  parts.push_back(Box({0, 0.24f}, {0.4f, 0.06f}, 0.02f, side));  // the girth strap
  AddLegs({-0.2f, 0.26f}, 0.2f, 0.09f, hide, parts);
  return {{-0.06f, 0.28f}, 0.62f};
}

// A charger: long legs, an arched neck with a dark mane, a caparison in the side's colour.
Saddle AddHorse(Color side, std::vector<ShapePart>& parts) {
  const Color coat = Palette::HORSE_COAT, dark = Shade(coat, 0.55f);
  AddLegs({-0.26f, 0.18f}, 0.34f, 0.07f, Shade(coat, 0.8f), parts);  // the far legs
  parts.push_back(Polygon({-0.4f, 0.5f}, {{0, 0.02f}, {-0.08f, -0.26f}, {-0.02f, -0.24f}, {0.06f, -0.04f}}, dark));
  parts.push_back(Outlined(Box({0, 0.46f}, {0.8f, 0.28f}, 0.13f, coat), Shade(coat, 0.6f), OUTLINE));
  parts.push_back(Outlined(Polygon({0, 0},
                                   {{0.26f, 0.56f},
                                    {0.42f, 0.84f},
                                    {0.52f, 0.86f},
                                    {0.66f, 0.66f},
                                    {0.6f, 0.6f},
                                    {0.46f, 0.66f},
                                    {0.38f, 0.42f}},
                                   coat),
                           Shade(coat, 0.6f), OUTLINE));
  parts.push_back(Polygon({0, 0}, {{0.26f, 0.58f}, {0.4f, 0.86f}, {0.46f, 0.84f}, {0.34f, 0.56f}}, dark));  // mane
  parts.push_back(Circle({0.52f, 0.76f}, 0.04f, INK));
  parts.push_back(Outlined(Box({0, 0.4f}, {0.84f, 0.22f}, 0.06f, side), Shade(side, 0.6f), 0.02f));  // caparison
  parts.push_back(Box({0, 0.3f}, {0.84f, 0.04f}, 0.02f, Palette::GOLD));                             // its hem
  AddLegs({-0.18f, 0.26f}, 0.3f, 0.07f, coat, parts);
  return {{-0.04f, 0.4f}, 0.6f};
}
}  // namespace

Saddle AddMount(Mount mount, Color side, std::vector<ShapePart>& parts) {
  switch (mount) {
    case Mount::Boar: return AddBoar(side, parts);
    case Mount::Horse: return AddHorse(side, parts);
    case Mount::None: break;
  }
  return {};
}

}  // namespace Valdrenn::Figure
