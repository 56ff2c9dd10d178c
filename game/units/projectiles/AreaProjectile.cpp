/*
 * Spreads one contact's damage over an area, calling HandleInteract for the enemies found around
 * the contact point.
 */
#include "game/units/projectiles/AreaProjectile.h"

#include "game/units/fighters/Ai.h"
#include "game/units/fighters/DamageableObject.h"

namespace Valdrenn::Gameplay::Projectiles {

// The touched target is ignored here; the radius search finds it again.
void AreaProjectile::Attack(DamageableObject*) {
  Units::Ai::InteractInRadius(
      _isEnemyCoefficient, ContactPoint(), _explosionRadius, [this](DamageableObject* enemy) { HandleInteract(enemy); },
      false);
}

void AreaProjectile::HandleInteract(DamageableObject* enemy) { enemy->TakeDamage(_damage); }

}  // namespace Valdrenn::Gameplay::Projectiles
