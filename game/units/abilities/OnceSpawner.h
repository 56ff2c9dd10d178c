#pragma once
#include "engine/routines/Routine.h"
#include "game/units/abilities/UnitSpawner.h"

namespace Valdrenn::Gameplay::Units::Abilities {

// Summons one wave `_startDelay` seconds after each call of `Spawn` (any hook or animation event without
// argument: a death, a blow).
class OnceSpawner final : public UnitSpawner {
 public:
  void Spawn() override;

 protected:
  Engine::Routine SpawningTimer();
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
