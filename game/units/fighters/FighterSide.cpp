#include "game/units/fighters/FighterSide.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ShapeRenderer.h"

namespace Valdrenn::Gameplay::Units {

namespace {
FighterLook InColour(FighterLook look, Engine::Color side) {
  look.side = side;
  return look;
}
}  // namespace

FighterSide::Figures::Figures(const FighterLook& from)
    : look(from), player(InColour(from, Palette::PLAYER_BLUE).Parts()), bot(InColour(from, Palette::BOT_RED).Parts()) {}

void FighterSide::Take(int isEnemyCoefficient) {
  const bool isPlayer = isEnemyCoefficient == 1;
  if (isEnemyCoefficient != _side) {
    _side = isEnemyCoefficient;
    if (auto* renderer = GetComponent<Engine::ShapeRenderer>())
      renderer->parts = isPlayer ? figures->player : figures->bot;
    if (mark) mark->parts = SideMark::Parts(isPlayer, MARK_SIZE);
  }
  // On every take: setting the filter refits the collider, which orders its body's contacts anew, and the course
  // of a battle follows that order.
  if (auto* collider = GetComponent<Engine::CircleCollider2D>()) {
    collider->SetFilter(isPlayer ? PLAYER_FIGHTERS : BOT_FIGHTERS, isPlayer ? BOT_FIGHTERS : PLAYER_FIGHTERS);
  }
}

}  // namespace Valdrenn::Gameplay::Units
