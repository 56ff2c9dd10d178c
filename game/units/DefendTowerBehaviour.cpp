/*
 * Keeps a fighter near its army place: a valid target within the leash is struck or chased, one
 * beyond it is dropped and the fighter walks back. A newly found target is only set, and acted on
 * in a later call.
 */
#include "game/units/DefendTowerBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/units/Ai.h"
#include "game/units/Attacker.h"
#include "game/units/Mover.h"
#include "game/units/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units::Abilities {

namespace {
constexpr float FOLLOW_REACH = 1.25f;  // share of attackRadius within which a striking fighter keeps striking
}

void DefendTowerBehaviour::DoMyAction() {
  Attacker& attacker = *ai->attacker();
  if (HasValidTarget()) {
    const Engine::Vector3 target = targetPosition();
    FaceX(target.x);
    // Measured from armyPoint, not from the fighter, so a chase cannot carry the leash along with
    // it; only x counts.
    if (std::abs(ai->armyPoint.x - target.x) <= ai->aggressRadius + LEASH_SLACK) {
      if (TargetWithin(ai->attackRadius)) {
        attacker.StartAttack();
      } else if (attacker.isAttacking && TargetWithin(ai->attackRadius * FOLLOW_REACH)) {
        attacker.StartAttack();
        ai->mover()->MoveTo(target, true);
      } else {
        attacker.isAttacking = false;
        ai->mover()->MoveTo(target);
        ai->animator()->SetWalkState();
      }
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
  if (ai->isReachDestination(ai->armyPoint.xy())) {
    FaceForward();
    ai->animator()->SetIdleState();
    return;
  }
  FaceX(ai->armyPoint.x);
  ai->animator()->SetWalkState();
  ai->mover()->MoveTo(ai->armyPoint);
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
