#include "game/units/PointAttacker.h"

#include "game/units/DamageableObject.h"

namespace Valdrenn::Gameplay::Units {

// A target that died while the blow swung (struck by another) is not struck again.
void PointAttacker::DoAttack() {
  if (Target->IsAlive()) onAttack.Invoke(Target.Get());
}

}  // namespace Valdrenn::Gameplay::Units
