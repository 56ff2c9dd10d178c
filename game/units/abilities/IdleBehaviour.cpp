#include "game/units/abilities/IdleBehaviour.h"

#include "game/units/fighters/Ai.h"

// A blow rhythm begun in another mode ends here: the fighter would otherwise go on starting attack clips that its
// standing and walking cut off before they strike.
void IdleBehaviour::DoMyAction() {
  ai->StopAttacking();
  WalkToArmyPlace();
}
