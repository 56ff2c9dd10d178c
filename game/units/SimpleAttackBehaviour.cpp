#include "game/units/SimpleAttackBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/battle/Army.h"
#include "game/battle/Tower.h"
#include "game/units/Ai.h"
#include "game/units/Attacker.h"
#include "game/units/Mover.h"
#include "game/units/Sides.h"
#include "game/units/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units::Abilities {

namespace {
constexpr float FOLLOW_REACH = 1.25f;  // share of attackRadius within which a striking fighter keeps striking
}

bool SimpleAttackBehaviour::TargetIsTower() const { return dynamic_cast<Towers::Tower*>(ai->target) != nullptr; }

void SimpleAttackBehaviour::DoMyAction() {
  if (!HasValidTarget() || !TargetWithin(ai->aggressRadius)) {
    Advance();
    return;
  }
  Attacker& attacker = *ai->attacker();
  FaceX(targetPosition().x);
  // A fighter in reach always goes before the tower.
  if (TargetIsTower()) {
    if (DamageableObject* fighter = FindTarget(true)) ai->SetTarget(fighter);
  }
  if (TargetWithin(ai->attackRadius)) {
    attacker.StartAttack();
    return;
  }
  if (attacker.isAttacking && TargetWithin(ai->attackRadius * FOLLOW_REACH)) {
    attacker.StartAttack();
    ai->mover()->MoveTo(targetPosition(), true);
    return;
  }
  // Closing in on a fighter, switch to a nearer one.
  if (!TargetIsTower()) {
    if (DamageableObject* fighter = FindTarget(true)) ai->SetTarget(fighter);
  }
  attacker.isAttacking = false;
  ai->mover()->MoveTo(targetPosition());
  ai->animator()->SetWalkState();
}

// No target worth fighting: turn back to the enemy tower when past it, else look for one; walk on either way.
void SimpleAttackBehaviour::Advance() {
  FaceForward();
  if (Towers::Army* army = OpposingArmy(ai->isEnemyCoefficient)) {
    const float beyond = static_cast<float>(ai->isEnemyCoefficient) * (position().x - army->transform().position().x);
    if (beyond > OVERSHOOT) {
      ai->SetTarget(army->tower);
      ai->mover()->MoveTo(army->transform().position());
    } else if (DamageableObject* found = FindTarget(false)) {
      ai->SetTarget(found);
    }
  }
  ai->animator()->SetWalkState();
  ai->attacker()->isAttacking = false;
  ai->mover()->Move({static_cast<float>(ai->isEnemyCoefficient), 0});
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
