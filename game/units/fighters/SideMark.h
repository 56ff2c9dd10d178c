#pragma once
#include <vector>

#include "engine/render/Shape.h"
#include "game/look/Palette.h"

namespace Valdrenn::Gameplay::Units::SideMark {

// The colours of the two sides, from the palette.
inline constexpr Engine::Color PLAYER_COLOR = Palette::PLAYER_BLUE;
inline constexpr Engine::Color BOT_COLOR = Palette::BOT_RED;

// The mark of a side, centred on the origin and `size` units high, in the side's colour with an outline: a pennant
// (a triangle pointing up) for the player's side, a diamond for the bot's. Fighters carry it over their heads and
// towers on their walls, so a side is told by shape as well as by colour.
std::vector<Engine::ShapePart> Parts(bool isPlayer, float size);

}  // namespace Valdrenn::Gameplay::Units::SideMark
