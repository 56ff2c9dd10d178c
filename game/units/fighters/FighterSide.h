#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Shape.h"
#include "game/look/FighterLook.h"
#include "game/units/fighters/SideMark.h"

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

  // A look's figure in each side's colours, made once per template and shared by all its copies.
  struct Figures {
    explicit Figures(const FighterLook& look);
    FighterLook look;
    std::vector<Engine::ShapePart> player;
    std::vector<Engine::ShapePart> bot;
  };

  // Set by the template / scene builder.
  std::shared_ptr<const Figures> figures;
  Engine::ShapeRenderer* mark = nullptr;  // the side's mark, on a child object over the head

  // +1 the player's side, -1 the bot's. A copy of a template serves one side (its pool's): its figure and mark
  // are set the first time only.
  void Take(int isEnemyCoefficient);

 private:
  int _side = 0;  // the side whose figure is shown; none yet
};

}  // namespace Valdrenn::Gameplay::Units
