/*
 * Passes the stun time on to the struck target, ignoring null.
 */
#include "game/units/Stunner.h"

#include "game/units/DamageableObject.h"

namespace Valdrenn::Gameplay::Units {

void Stunner::Stun(DamageableObject* target) {
  if (target) target->Stun(_stunTime);
}

}  // namespace Valdrenn::Gameplay::Units
