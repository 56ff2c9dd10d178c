/*
 * Maps a side's coefficient to that side's army instance; the opponent is found by negating the
 * coefficient.
 */
#include "game/units/Sides.h"

#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"

namespace Valdrenn::Gameplay::Units {

// Any value but 1 gives the enemy army.
Towers::Army* ArmyOfSide(int isEnemyCoefficient) {
  if (isEnemyCoefficient == 1) return Towers::PlayerArmy::Instance;
  return Towers::EnemyArmy::Instance;
}

Towers::Army* OpposingArmy(int isEnemyCoefficient) { return ArmyOfSide(-isEnemyCoefficient); }

}  // namespace Valdrenn::Gameplay::Units
