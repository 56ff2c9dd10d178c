#pragma once
#include "game/units/abilities/UnitBehaviour.h"

namespace Valdrenn::Gameplay::Units::Abilities {

// Walks back to the door of its own tower and disappears into it.
class GoToTowerBehaviour final : public UnitBehaviour {
 public:
  void DoMyAction() override;
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
