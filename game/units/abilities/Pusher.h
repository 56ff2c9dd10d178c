#pragma once
#include "engine/core/Component.h"

namespace Valdrenn::Gameplay {
class DamageableObject;
}

namespace Valdrenn::Gameplay::Units::Abilities {

// A blow that throws back: wired to the attacker's `onAttack`, it gives the struck target's body an impulse away
// from the fighter, `_pushForce` in size for targets at least 1 unit away and proportionally less for nearer ones.
// Targets without a body (towers) stay put.
class Pusher : public Engine::Component {
 public:
  // Set by the template / scene builder.
  float _pushForce = 10;  // impulse, mass × world units per second

  void Push(DamageableObject* target);
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
