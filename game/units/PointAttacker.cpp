/*
 * The blow is whatever is wired to `onAttack`, called with the current target.
 */
#include "game/units/PointAttacker.h"

namespace Valdrenn::Gameplay::Units {

void PointAttacker::DoAttack() { onAttack.Invoke(Target.Get()); }

}  // namespace Valdrenn::Gameplay::Units
