#include "game/units/fighters/PointAttacker.h"

#include "game/units/fighters/DamageableObject.h"

namespace Valdrenn::Gameplay::Units {

// A target that died while the blow swung (struck by another) is not struck again.
void PointAttacker::DoAttack() {
  if (Target->IsAlive()) onAttack.Invoke(Target.Get());
}

}  // namespace Valdrenn::Gameplay::Units
