/*
 * Moves the tower's cannon between its hidden and firing positions and picks what it shoots at.
 * The mode methods are steps to be called repeatedly: each call looks at where the cannon stands
 * and does the next thing, so a walk begun in one call is finished by a later one.
 */
#include "game/battle/TowerCannon.h"

#include "engine/core/GameObject.h"
#include "game/battle/Army.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/DamageableObject.h"
#include "game/units/fighters/Mover.h"
#include "game/units/fighters/Sides.h"
#include "game/units/fighters/Unit.h"
#include "game/units/fighters/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units {

void TowerCannon::Init(Engine::Vector3 start, Engine::Vector3 end, int damage, int side) {
  attacker()->damage = damage;
  startPosition = start;
  endPosition = end;
  transform().SetPosition(startPosition);
  isEnemyCoefficient = side;
}

void TowerCannon::AttackMode() { Withdraw(); }

void TowerCannon::DefenseMode() { Withdraw(); }

void TowerCannon::Withdraw() {
  if (isHide) return;
  attacker()->isAttacking = false;
  // Hidden only on arrival: until then isHide stays false and each call sends the cannon on
  // towards its start position.
  if (isReachDestination(startPosition.xy())) {
    isHide = true;
    animator()->SetIdleState();
  } else {
    mover()->MoveTo(startPosition, false);
    animator()->SetWalkState();
  }
}

void TowerCannon::TowerMode() {
  if (!isReachDestination(endPosition.xy())) {
    isHide = false;
    mover()->MoveTo(endPosition, false);
    animator()->SetWalkState();
    return;
  }
  // A usable target within attackRadius is kept, even when another unit has come nearer. A
  // missing, disabled or distant one falls through to a new search.
  if (target && target->isActiveAndEnabled()) {
    const Engine::Vector3 position = transform().position();
    const Engine::Vector3 targetPosition = target->transform().position();
    transform().SetLocalScale(GetScaleLookAt(position, targetPosition));
    if (Engine::Vector3::Distance(position, targetPosition) <= attackRadius) {
      attacker()->StartAttack();
      return;
    }
  }
  attacker()->isAttacking = false;
  if (DamageableObject* nearest = FindTarget()) {
    SetTarget(nearest);
  } else {
    animator()->SetIdleState();
  }
}

DamageableObject* TowerCannon::FindTarget() {
  return NearestUnit(*OpposingArmy(isEnemyCoefficient), transform().position().xy(), aggressRadius,
                     [](const Unit& unit) { return unit.CurrentHealth() >= 1 && unit.isActiveAndEnabled(); })
      .unit;
}

}  // namespace Valdrenn::Gameplay::Units
