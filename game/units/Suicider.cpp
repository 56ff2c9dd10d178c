/*
 * Ends its own unit by raising onDead, and can switch its object off.
 */
#include "game/units/Suicider.h"

#include "engine/core/GameObject.h"
#include "game/units/Unit.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void Suicider::Suicide(DamageableObject*) {
  Unit* unit = GetComponent<Unit>();
  // The check keeps a dead unit from raising onDead again.
  if (unit->IsAlive()) unit->onDead.Invoke();
}

void Suicider::DisableObject() { gameObject().SetActive(false); }

}  // namespace Valdrenn::Gameplay::Units::Abilities
