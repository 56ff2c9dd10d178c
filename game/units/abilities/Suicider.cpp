#include "game/units/abilities/Suicider.h"

#include "engine/core/GameObject.h"
#include "game/units/fighters/DamageableObject.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void Suicider::Suicide(DamageableObject* target) {
  // The blast is kept for a living target: a blow at one that died meanwhile (to another fighter) leaves the
  // fighter standing. The template wires this before the damage, which may kill the target.
  if (!target || !target->IsAlive()) return;
  Unit* unit = GetComponent<Unit>();
  if (unit->IsAlive()) unit->onDead.Invoke();
}

void Suicider::DisableObject() { gameObject().SetActive(false); }

}  // namespace Valdrenn::Gameplay::Units::Abilities
