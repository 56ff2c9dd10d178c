/*
 * Each frame turns the fighter against its marching direction and ends its attack, then either
 * hides it or moves it on towards its spawn point.
 */
#include "game/units/abilities/GoToTowerBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/Mover.h"
#include "game/units/fighters/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void GoToTowerBehaviour::DoMyAction() {
  transform().SetLocalScale({static_cast<float>(-ai->isEnemyCoefficient), 1, 1});
  ai->attacker()->isAttacking = false;
  // Tested before moving, so a fighter already there is hidden without another step.
  if (Engine::Vector2::Distance(position().xy(), ai->spawnPoint.xy()) < Ai::REACH_DISTANCE) {
    gameObject().SetActive(false);
    return;
  }
  ai->mover()->MoveTo(ai->spawnPoint);
  ai->animator()->SetWalkState();
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
