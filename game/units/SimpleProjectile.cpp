/*
 * A contact costs the enemy touched the damage that Init stored.
 */
#include "game/units/SimpleProjectile.h"

#include "game/units/DamageableObject.h"

namespace Valdrenn::Gameplay::Projectiles {

void SimpleProjectile::Attack(DamageableObject* target) { target->TakeDamage(_damage); }

}  // namespace Valdrenn::Gameplay::Projectiles
