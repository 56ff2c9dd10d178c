/*
 * Takes one course per frame: fight a target within the leash, drop one beyond it, or look for a
 * new fighter and walk home if there is none.
 */
#include "game/units/abilities/DefendTowerBehaviour.h"

#include <cmath>

#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void DefendTowerBehaviour::DoMyAction() {
  if (HasValidTarget()) {
    const float targetX = targetPosition().x;
    FaceX(targetX);
    // With an aggressRadius of 3, a target more than 3.5 from the place is dropped, however near
    // the fighter is.
    if (std::abs(ai->armyPoint.x - targetX) <= ai->aggressRadius + LEASH_SLACK) {
      if (!StrikeInReach()) CloseIn();
      return;
    }
    ai->target = nullptr;
    GoToArmyPlace();
    return;
  }
  if (DamageableObject* found = FindTarget(true)) {
    ai->SetTarget(found);
    return;
  }
  GoToArmyPlace();
}

void DefendTowerBehaviour::GoToArmyPlace() {
  ai->attacker()->isAttacking = false;
  WalkToArmyPlace();
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
