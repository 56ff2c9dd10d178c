/*
 * Passes the figure stored by Start to each struck target, so Start must run before the first
 * blow.
 */
#include "game/units/abilities/Damager.h"

#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/DamageableObject.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void Damager::Start() { damage = GetComponent<Attacker>()->damage; }

void Damager::GetDamage(DamageableObject* target) {
  if (target) target->TakeDamage(damage);
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
