/*
 * Copies the attacker's damage at the start and takes it off every target handed over, skipping
 * null.
 */
#include "game/units/Damager.h"

#include "game/units/Attacker.h"
#include "game/units/DamageableObject.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void Damager::Start() { damage = GetComponent<Attacker>()->damage; }

void Damager::GetDamage(DamageableObject* target) {
  if (target) target->TakeDamage(damage);
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
