#pragma once
#include <vector>

#include "engine/render/Shape.h"
#include "engine/ui/Color.h"

namespace Valdrenn::Gameplay::Units::SideMark {

// The colours of the two sides: a light blue and a dark red, far apart in lightness as well as in hue, so the sides
// stay apart in greyscale and for colour-blind eyes.
inline constexpr Engine::Color PLAYER_COLOR{0.35f, 0.63f, 1};
inline constexpr Engine::Color BOT_COLOR{0.78f, 0.16f, 0.12f};

// The mark of a side, centred on the origin and `size` units high, in the side's colour with an outline: a pennant
// (a triangle pointing up) for the player's side, a diamond for the bot's. Fighters carry it over their heads and
// towers on their walls, so a side is told by shape as well as by colour.
std::vector<Engine::ShapePart> Parts(bool isPlayer, float size);

}  // namespace Valdrenn::Gameplay::Units::SideMark
