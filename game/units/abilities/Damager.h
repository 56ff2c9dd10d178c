#pragma once
#include "engine/core/Component.h"

namespace Valdrenn::Gameplay {
class DamageableObject;
}

namespace Valdrenn::Gameplay::Units::Abilities {

// A blow that hurts: wired to the attacker's `onAttack`, it deals the fighter's live damage to the struck
// target. The damage is copied from the attacker once, before the fighter's first frame.
class Damager : public Engine::Behaviour {
 public:
  void GetDamage(DamageableObject* target);

 protected:
  void Start() override;

 private:
  int damage = 0;
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
