#pragma once
#include "game/units/UnitBehaviour.h"

namespace Valdrenn::Gameplay::Units::Abilities {

// Goes straight for the enemy tower and strikes it, ignoring fighters (a living target it already has stays).
class OnlyTowerAttackBehaviour final : public UnitBehaviour {
 public:
  void DoMyAction() override;
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
