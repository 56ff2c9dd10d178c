#pragma once
#include "game/units/abilities/UnitBehaviour.h"

namespace Valdrenn::Gameplay::Units::Abilities {

// Goes straight for the enemy tower and strikes it, ignoring fighters (a target it already has stays while it is worth
// fighting).
class OnlyTowerAttackBehaviour final : public UnitBehaviour {
 public:
  void DoMyAction() override;
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
