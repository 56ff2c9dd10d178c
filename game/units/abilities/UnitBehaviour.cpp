/*
 * Shared steps from which the army mode behaviours build a frame: choosing and checking a target,
 * facing, striking, closing in and walking home. They work on the fighter's Ai, which Awake looks
 * up, and through it on the attacker, mover and animator. The steps that measure or follow the
 * target dereference it, so HasValidTarget or a fresh SetTarget must come before them.
 */
#include "game/units/abilities/UnitBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/lane/LaneView.h"
#include "game/units/fighters/Mover.h"
#include "game/units/fighters/Sides.h"
#include "game/units/fighters/Unit.h"
#include "game/units/fighters/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units::Abilities {

namespace {
bool StandsBetweenTowers(const DamageableObject& object) {
  const LaneView* match = MatchLane().Get();
  // Without a lane there are no towers to compare with, so every position passes.
  return !match || match->BetweenTowers(object.transform().position().x);
}
}  // namespace

void UnitBehaviour::Awake() { ai = GetComponent<Ai>(); }

DamageableObject* UnitBehaviour::FindTarget(bool onlyUnits) const {
  ArmyView* army = OpposingArmy(ai->isEnemyCoefficient).Get();
  if (!army) return nullptr;
  const Engine::Vector2 origin = position().xy();
  const Ai::Nearest nearest = Ai::NearestUnit(*army, origin, ai->aggressRadius, [](const Unit& unit) {
    return unit.IsAlive() && unit.isActiveAndEnabled() && StandsBetweenTowers(unit);
  });
  if (onlyUnits) return nearest.unit;
  const float towerDistance = Ai::GetRelativeDistance(origin, army->transform().position().xy(), ai->aggressRadius);
  // The strict comparison favours fighters: at equal relative distance, the fighter is returned
  // and not the tower.
  return towerDistance < nearest.distance ? army->tower : nearest.unit;
}

Engine::Vector3 UnitBehaviour::position() const { return transform().position(); }

bool UnitBehaviour::HasValidTarget() const {
  return ai->target && ai->target->IsAlive() && ai->target->isActiveAndEnabled() && StandsBetweenTowers(*ai->target);
}

bool UnitBehaviour::TargetWithin(float radius) const {
  return Ai::IsGoodDistance(position().xy(), targetPosition().xy(), radius);
}

Engine::Vector3 UnitBehaviour::targetPosition() const { return ai->target->transform().position(); }

void UnitBehaviour::FaceX(float x) { transform().SetLocalScale({position().x <= x ? 1.0f : -1.0f, 1, 1}); }

void UnitBehaviour::FaceForward() { transform().SetLocalScale({static_cast<float>(ai->isEnemyCoefficient), 1, 1}); }

bool UnitBehaviour::StrikeInReach() {
  Attacker& attacker = *ai->attacker();
  if (TargetWithin(ai->attackRadius)) {
    attacker.StartAttack();
    return true;
  }
  // Only a fighter already striking gets the longer reach, so a target stepping just over the edge
  // does not break off the attack. With an attackRadius of 2, this test uses 2.5.
  if (attacker.isAttacking && TargetWithin(ai->attackRadius * FOLLOW_REACH)) {
    attacker.StartAttack();
    ai->mover()->MoveTo(targetPosition(), true);
    return true;
  }
  return false;
}

void UnitBehaviour::CloseIn() {
  // Clearing this first means the next strike must begin within the plain attackRadius again.
  ai->attacker()->isAttacking = false;
  ai->mover()->MoveTo(targetPosition());
  ai->animator()->SetWalkState();
}

// Leaves the attack state alone, so a caller coming from a fight ends the attack first.
void UnitBehaviour::WalkToArmyPlace() {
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
