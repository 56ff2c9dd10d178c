#pragma once
#include <vector>

#include "engine/render/Shape.h"
#include "game/look/FighterLook.h"

// The pieces a fighter's figure is built from, shared by the look's own files. They draw on a figure one unit
// tall that faces +x with its feet at the origin, back to front.
namespace Valdrenn::Figure {

// Where the weapon hand is.
inline constexpr Engine::Vector2 HAND{0.18f, 0.45f};

// Points of an arc of radius r around the origin, from one angle to another (degrees).
void AddArc(std::vector<Engine::Vector2>& points, float r, float fromDegrees, float toDegrees, int steps);
// The part scaled by k about the origin, then moved by `shift`.
void Place(Engine::ShapePart& part, float k, Engine::Vector2 shift = {});

// What hangs on the back, behind the body (an archer's quiver).
void AddBackGear(const FighterLook& look, std::vector<Engine::ShapePart>& parts);
// The weapon in the hand; a swinging one turns about the hand.
void AddWeapon(const FighterLook& look, std::vector<Engine::ShapePart>& parts);
void AddShield(const FighterLook& look, std::vector<Engine::ShapePart>& parts);

// Where a mount carries its rider: the rider's feet go to `seat`, the rider drawn `scale` as tall.
struct Saddle {
  Engine::Vector2 seat;
  float scale = 1;
};
// The mount, its caparison or outline in the side's colour; gives where its rider sits.
Saddle AddMount(Mount mount, Engine::Color side, std::vector<Engine::ShapePart>& parts);

}  // namespace Valdrenn::Figure
