#include "game/units/abilities/SimpleAttackBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/Mover.h"
#include "game/units/fighters/Sides.h"
#include "game/units/fighters/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units::Abilities {

bool SimpleAttackBehaviour::TargetIsTower() const { return IsOpposingTower(ai->isEnemyCoefficient, ai->target.Get()); }

void SimpleAttackBehaviour::DoMyAction() {
  if (!HasValidTarget() || !TargetWithin(ai->aggressRadius)) {
    Advance();
    return;
  }
  FaceX(targetPosition().x);
  // A fighter in reach always goes before the tower.
  if (TargetIsTower()) {
    if (DamageableObject* fighter = FindTarget(true)) ai->SetTarget(fighter);
  }
  if (StrikeInReach()) return;
  // Closing in on a fighter, switch to a nearer one.
  if (!TargetIsTower()) {
    if (DamageableObject* fighter = FindTarget(true)) ai->SetTarget(fighter);
  }
  CloseIn();
}

// No target worth fighting: walk back to the enemy tower when past it, else look for one and walk on.
void SimpleAttackBehaviour::Advance() {
  ai->animator()->SetWalkState();
  ai->attacker()->isAttacking = false;
  if (ArmyView* army = OpposingArmy(ai->isEnemyCoefficient).Get()) {
    const float beyond = static_cast<float>(ai->isEnemyCoefficient) * (position().x - army->transform().position().x);
    if (beyond > OVERSHOOT) {
      ai->SetTarget(army->tower);
      FaceX(army->transform().position().x);
      ai->mover()->MoveTo(army->transform().position());
      return;
    }
    if (DamageableObject* found = FindTarget(false)) ai->SetTarget(found);
  }
  FaceForward();
  ai->mover()->Move({static_cast<float>(ai->isEnemyCoefficient), 0});
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
