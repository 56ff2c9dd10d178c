/*
 * Passes the stun time on to the struck target and ignores a null one.
 */
#include "game/units/abilities/Stunner.h"

#include "game/units/fighters/DamageableObject.h"

namespace Valdrenn::Gameplay::Units {

void Stunner::Stun(DamageableObject* target) {
  if (target) target->Stun(_stunTime);
}

}  // namespace Valdrenn::Gameplay::Units
