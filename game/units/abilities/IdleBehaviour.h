#pragma once
#include "game/units/abilities/UnitBehaviour.h"

// Walks to the fighter's place in the formation and stands there; never fights.
class IdleBehaviour final : public Valdrenn::Gameplay::Units::Abilities::UnitBehaviour {
 public:
  void DoMyAction() override;
};
