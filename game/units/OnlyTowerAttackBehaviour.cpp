/*
 * Aims at the opposing army's tower when there is no target, then faces it and either strikes
 * within attackRadius or closes in.
 */
#include "game/units/OnlyTowerAttackBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/battle/Army.h"
#include "game/battle/Tower.h"
#include "game/units/Ai.h"
#include "game/units/Attacker.h"
#include "game/units/Sides.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void OnlyTowerAttackBehaviour::DoMyAction() {
  if (!ai->target) {
    Towers::Army* army = OpposingArmy(ai->isEnemyCoefficient);
    // Without an opposing army there is nothing to aim at, so the fighter is given no order.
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
