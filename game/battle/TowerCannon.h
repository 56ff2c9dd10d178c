#pragma once
#include "engine/core/Vector.h"
#include "game/units/fighters/Ai.h"

namespace Valdrenn::Gameplay::Units {

// The tower's own defender, a brain without a body to hit. It stays hidden in the tower while its army defends or
// attacks, walks out to its firing position when the army withdraws into the tower, and fires at the nearest
// visible enemy unit. The template wires onAttackMode, onDefenseMode and onTowerMode to the three modes below.
class TowerCannon final : public Ai {
 public:
  // Set by the template / scene builder.
  bool isHide = true;  // sitting at the hidden position

  Engine::Vector3 startPosition;  // hidden position, world coordinates
  Engine::Vector3 endPosition;    // firing position, world coordinates

  // Arms and places the cannon, hidden at `start`; called once by its army before the first frame.
  void Init(Engine::Vector3 start, Engine::Vector3 end, int damage, int isEnemyCoefficient);
  // The nearest enemy unit inside the aggress ellipse that is alive, shown and enabled, or null.
  DamageableObject* FindTarget();
  // Not in Tower mode the cannon walks back and hides (Attack and Defense alike).
  void AttackMode();
  void DefenseMode();
  // In Tower mode it comes out, then faces, targets and fires.
  void TowerMode();

 private:
  void Withdraw();
};

}  // namespace Valdrenn::Gameplay::Units
