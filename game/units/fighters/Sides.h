#pragma once
#include "engine/core/Object.h"
#include "game/units/lane/ArmyView.h"

namespace Valdrenn::Gameplay::Units {

// The armies of the battle, as their fighters see them: each army enters itself on its creation and leaves on
// its destruction. A side without an army has none (null).
void SetArmyOfSide(int isEnemyCoefficient, Engine::Ref<ArmyView> army);
// The army of a side: the player's for +1, the bot's for -1.
const Engine::Ref<ArmyView>& ArmyOfSide(int isEnemyCoefficient);
// The army a side fights: the bot's for +1, the player's for -1.
const Engine::Ref<ArmyView>& OpposingArmy(int isEnemyCoefficient);
// Whether `object` is the tower of the army the side fights.
bool IsOpposingTower(int isEnemyCoefficient, const DamageableObject* object);

}  // namespace Valdrenn::Gameplay::Units
