/*
 * Applies a side to a fighter: the colour is stored in the look, then the renderer, mark and
 * collider are updated, each only if it is there.
 */
#include "game/units/FighterSide.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ShapeRenderer.h"

namespace Valdrenn::Gameplay::Units {

void FighterSide::Take(int isEnemyCoefficient) {
  // Any value other than 1 is treated as the bot's side.
  const bool isPlayer = isEnemyCoefficient == 1;
  look.side = isPlayer ? Palette::PLAYER_BLUE : Palette::BOT_RED;
  if (auto* renderer = GetComponent<Engine::ShapeRenderer>()) look.ApplyTo(*renderer);
  if (mark) mark->parts = SideMark::Parts(isPlayer, MARK_SIZE);
  if (auto* collider = GetComponent<Engine::CircleCollider2D>()) {
    collider->SetFilter(isPlayer ? PLAYER_FIGHTERS : BOT_FIGHTERS, isPlayer ? BOT_FIGHTERS : PLAYER_FIGHTERS);
  }
}

}  // namespace Valdrenn::Gameplay::Units
