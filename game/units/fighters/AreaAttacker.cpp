#include "game/units/fighters/AreaAttacker.h"

#include "engine/core/GameObject.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Sides.h"

namespace Valdrenn::Gameplay::Units {

void AreaAttacker::Start() { _isEnemyCoefficient = GetComponent<Ai>()->isEnemyCoefficient; }

Engine::Vector2 AreaAttacker::AttackAreaCenter() const {
  const float facing = transform().localScale().x >= 0 ? 1.0f : -1.0f;
  const Engine::Vector2 position = transform().position().xy();
  return {position.x + _centerOfAttackArea.x * facing, position.y + _centerOfAttackArea.y};
}

void AreaAttacker::DoAttack() {
  bool towerStruck = false;
  Ai::InteractInRadius(
      _isEnemyCoefficient, AttackAreaCenter(), _attackAreaRadius,
      [this, &towerStruck](DamageableObject* struck) {
        towerStruck = towerStruck || IsOpposingTower(_isEnemyCoefficient, struck);
        onAttack.Invoke(struck);
      },
      false);
  // The query reaches a tower only within a few hundredths of its point, which a fighter striking from its own
  // row of the formation rarely brings its blow to: a blow aimed at the tower strikes it all the same.
  if (!towerStruck && IsOpposingTower(_isEnemyCoefficient, Target.Get())) onAttack.Invoke(Target.Get());
}

}  // namespace Valdrenn::Gameplay::Units
