/*
 * Passes the damage stored by Init, unchanged, to the one enemy that was touched.
 */
#include "game/units/projectiles/SimpleProjectile.h"

#include "game/units/fighters/DamageableObject.h"

namespace Valdrenn::Gameplay::Projectiles {

void SimpleProjectile::Attack(DamageableObject* target) { target->TakeDamage(_damage); }

}  // namespace Valdrenn::Gameplay::Projectiles
