/*
 * Strikes what Ai::InteractInRadius finds in a circle offset towards the side the attacker faces,
 * raising onAttack for each object it hands back. Start must have read the side's coefficient
 * before the first blow.
 */
#include "game/units/AreaAttacker.h"

#include "engine/core/GameObject.h"
#include "game/units/Ai.h"

namespace Valdrenn::Gameplay::Units {

void AreaAttacker::Start() { _isEnemyCoefficient = GetComponent<Ai>()->isEnemyCoefficient; }

Engine::Vector2 AreaAttacker::AttackAreaCenter() const {
  // With a centre of {0.5, 0.2}, a negative x scale puts the circle at x - 0.5; y is never
  // mirrored.
  const float facing = transform().localScale().x >= 0 ? 1.0f : -1.0f;
  const Engine::Vector2 position = transform().position().xy();
  return {position.x + _centerOfAttackArea.x * facing, position.y + _centerOfAttackArea.y};
}

void AreaAttacker::DoAttack() {
  Ai::InteractInRadius(
      _isEnemyCoefficient, AttackAreaCenter(), _attackAreaRadius,
      [this](DamageableObject* struck) { onAttack.Invoke(struck); }, false);
}

}  // namespace Valdrenn::Gameplay::Units
