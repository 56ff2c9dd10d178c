/*
 * Keeps one army reference per side for the whole program, looked up by the side's sign.
 */
#include "game/units/fighters/Sides.h"

namespace Valdrenn::Gameplay::Units {

namespace {
Engine::Ref<ArmyView> playerArmy;
Engine::Ref<ArmyView> botArmy;
}  // namespace

void SetArmyOfSide(int isEnemyCoefficient, Engine::Ref<ArmyView> army) {
  (isEnemyCoefficient == 1 ? playerArmy : botArmy) = army;
}

const Engine::Ref<ArmyView>& ArmyOfSide(int isEnemyCoefficient) { return isEnemyCoefficient == 1 ? playerArmy : botArmy; }

const Engine::Ref<ArmyView>& OpposingArmy(int isEnemyCoefficient) { return ArmyOfSide(-isEnemyCoefficient); }

// The null check on the object matters: without it, null would match an army whose tower is not
// set.
bool IsOpposingTower(int isEnemyCoefficient, const DamageableObject* object) {
  const ArmyView* army = OpposingArmy(isEnemyCoefficient).Get();
  return object != nullptr && army != nullptr && army->tower == object;
}

}  // namespace Valdrenn::Gameplay::Units
