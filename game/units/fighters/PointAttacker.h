#pragma once
#include "game/units/fighters/Attacker.h"

namespace Valdrenn::Gameplay::Units {

// Strikes its current target only.
class PointAttacker final : public Attacker {
 protected:
  void DoAttack() override;
};

}  // namespace Valdrenn::Gameplay::Units
