#pragma once
#include "engine/core/Component.h"

namespace Valdrenn::Gameplay {
class DamageableObject;
}

namespace Valdrenn::Gameplay::Units {

// A blow that stuns: wired to the attacker's `onAttack`, it freezes the struck target for `_stunTime` seconds
// (a fighter without a stun effect, and a tower, are not stunned).
class Stunner : public Engine::Component {
 public:
  // Set by the template / scene builder.
  float _stunTime = 1;  // seconds

  void Stun(DamageableObject* target);
};

}  // namespace Valdrenn::Gameplay::Units
