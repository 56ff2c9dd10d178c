#pragma once
#include "engine/core/Vector.h"
#include "game/units/fighters/Attacker.h"

namespace Valdrenn::Gameplay::Units {

// Strikes every enemy inside an ellipse in front of the fighter, each with its own `onAttack`.
class AreaAttacker final : public Attacker {
 public:
  // Set by the template / scene builder.
  float _attackAreaRadius = 0.5f;      // horizontal radius; the vertical one is this / 1.65
  Engine::Vector2 _centerOfAttackArea;  // relative to the fighter facing right; mirrored when it faces left

  // The blow area's centre in the world, for the fighter's current facing.
  Engine::Vector2 AttackAreaCenter() const;

 protected:
  // Takes the fighter's side from its brain before the first frame.
  void Start() override;
  void DoAttack() override;

 private:
  int _isEnemyCoefficient = 1;
};

}  // namespace Valdrenn::Gameplay::Units
