#pragma once

namespace Valdrenn::Gameplay::Towers {
class Army;
}

namespace Valdrenn::Gameplay::Units {

// The army of a side: the player's for +1, the bot's for -1.
Towers::Army* ArmyOfSide(int isEnemyCoefficient);
// The army a side fights: the bot's for +1, the player's for -1.
Towers::Army* OpposingArmy(int isEnemyCoefficient);

}  // namespace Valdrenn::Gameplay::Units
