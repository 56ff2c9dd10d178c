/*
 * Has no target search of its own; each action is just WalkToArmyPlace.
 */
#include "game/units/IdleBehaviour.h"

void IdleBehaviour::DoMyAction() { WalkToArmyPlace(); }
