#pragma once
#include "game/units/abilities/UnitBehaviour.h"

namespace Valdrenn::Gameplay::Units::Abilities {

// Advances along the lane and fights the nearest enemy fighter or the enemy tower that comes within reach,
// preferring fighters to the tower.
class SimpleAttackBehaviour final : public UnitBehaviour {
 public:
  static constexpr float OVERSHOOT = 1;  // world units past the enemy tower after which it turns back to it

  void DoMyAction() override;

 private:
  bool TargetIsTower() const;
  void Advance();
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
