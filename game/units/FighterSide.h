#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/look/FighterLook.h"
#include "game/units/SideMark.h"

namespace Engine {
class ShapeRenderer;
}

namespace Valdrenn::Gameplay::Units {

// What a fighter's side changes on it, taken when its unit gets its side: the look's side colour, the side's mark
// over its head, and which bodies its collider pushes (the other side's fighters only, so a side's own ranks walk
// through each other and the two fronts meet).
class FighterSide final : public Engine::Component {
 public:
  static constexpr std::uint16_t PLAYER_FIGHTERS = 0x0002;
  static constexpr std::uint16_t BOT_FIGHTERS = 0x0004;
  static constexpr float MARK_SIZE = 0.2f;  // world units

  // Set by the template / scene builder.
  FighterLook look;
  Engine::ShapeRenderer* mark = nullptr;  // the side's mark, on a child object over the head

  // +1 the player's side, -1 the bot's.
  void Take(int isEnemyCoefficient);
};

}  // namespace Valdrenn::Gameplay::Units
