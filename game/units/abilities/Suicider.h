#pragma once
#include "engine/core/Component.h"

namespace Valdrenn::Gameplay {
class DamageableObject;
}

namespace Valdrenn::Gameplay::Units::Abilities {

// A fighter that dies by its own blow: wired to the attacker's `onAttack`, `Suicide` raises the fighter's death
// (with its health untouched) when the struck target is alive, unless the fighter is already dead;
// `DisableObject` hides the fighter at once.
class Suicider : public Engine::Component {
 public:
  void Suicide(DamageableObject* target);
  void DisableObject();
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
