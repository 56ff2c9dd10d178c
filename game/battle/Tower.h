#pragma once
#include "game/units/DamageableObject.h"

namespace Valdrenn::Gameplay::Towers {

// A side's tower: what the battle is about. Its death ends the battle in the frame of the killing blow, won for
// the player when it is the bot's tower, lost when it is the player's own. Stuns do not affect it.
class Tower final : public DamageableObject {
 public:
  // Set by the template / scene builder.
  bool isEnemy = false;  // true on the bot's tower

 protected:
  Engine::Routine Dying() override;
};

}  // namespace Valdrenn::Gameplay::Towers
