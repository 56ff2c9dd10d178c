/*
 * Fires pooled projectiles at struck targets. The fighter's damage and side are stored first, by
 * the routine from Start or by an earlier shot, and each shot passes them on with its target.
 */
#include "game/units/abilities/Shooter.h"

#include "engine/core/GameObject.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/DamageableObject.h"
#include "game/units/lane/ObjectPooler.h"
#include "game/units/projectiles/Projectile.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void Shooter::Start() { StartCoroutine(CopyFighterValues()); }

Engine::Routine Shooter::CopyFighterValues() {
  co_await Engine::NextFrame();
  TakeFighterValues();
}

void Shooter::TakeFighterValues() {
  damage = GetComponent<Attacker>()->damage;
  _isEnemyCoefficient = GetComponent<Ai>()->isEnemyCoefficient;
  _hasFighterValues = true;
}

void Shooter::Shoot(DamageableObject* target) {
  if (!target) return;
  // The routine may still run after this and simply reads the values again.
  if (!_hasFighterValues) TakeFighterValues();
  Engine::GameObject& shot =
      ObjectPooler::Instance->SpawnFromPool(_projectile->name, _shootPoint->position(), 0, _projectile);
  // Each shot calls Init, since a projectile from the pool may have flown before with other
  // values.
  shot.GetComponent<Projectiles::Projectile>()->Init(target->gameObject(), _isEnemyCoefficient, damage);
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
