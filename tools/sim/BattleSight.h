#pragma once
#include <map>

#include "game/core/UnitStats.h"

namespace Valdrenn::Gameplay {
class DamageableObject;
}
namespace Valdrenn::Gameplay::Towers {
class Army;
}

namespace Valdrenn::Sim {

// The share of its full health an object has left, as its bar shows it.
float HealthShare(const Gameplay::DamageableObject& object);

// The fighting worth of a group of fighters as a player judges it from what is on screen: each fighter's card
// power, shrunk by the share of its health its bar shows lost; in all and by unit type.
struct Worth {
  float total = 0;
  std::map<UnitStats::Type, float> byType;

  float of(UnitStats::Type type) const;
};

// What the player knows of a battle at one look: its own army (hidden fighters too: they are its own), the bot's
// fighters out on the field (not those hidden in its tower) and of those the ones in the player's half of the lane.
struct BattleSight {
  Worth own;
  Worth bot;
  float botInOwnHalf = 0;  // worth of the bot's fighters nearer the player's tower than the bot's

  static BattleSight Look(const Gameplay::Towers::Army& own, const Gameplay::Towers::Army& bot);
};

}  // namespace Valdrenn::Sim
