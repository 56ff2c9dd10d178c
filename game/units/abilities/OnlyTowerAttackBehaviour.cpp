#include "game/units/abilities/OnlyTowerAttackBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/DamageableObject.h"
#include "game/units/fighters/Sides.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void OnlyTowerAttackBehaviour::DoMyAction() {
  // A fighter inherited from another mode stays the target while it is worth fighting; a dead one would hold the
  // fighter striking its body for good, one behind its tower would lead it there.
  if (!HasValidTarget()) {
    ArmyView* army = OpposingArmy(ai->isEnemyCoefficient).Get();
    if (!army) return;
    ai->SetTarget(army->tower);
  }
  FaceX(targetPosition().x);
  if (TargetWithin(ai->attackRadius)) {
    ai->attacker()->StartAttack();
    return;
  }
  CloseIn();
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
