#pragma once
#include "game/units/abilities/UnitBehaviour.h"

namespace Valdrenn::Gameplay::Units::Abilities {

// Holds the formation place and fights enemy fighters that come near it, on a leash measured from the place;
// walks home when they are gone. Never attacks the tower.
class DefendTowerBehaviour final : public UnitBehaviour {
 public:
  static constexpr float LEASH_SLACK = 0.5f;  // world units beyond aggressRadius, horizontally from the place

  void DoMyAction() override;

 private:
  void GoToArmyPlace();
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
