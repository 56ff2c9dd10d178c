#pragma once
#include "game/units/projectiles/Projectile.h"

namespace Valdrenn::Gameplay::Projectiles {

// Damages the one enemy it touches.
class SimpleProjectile final : public Projectile {
 protected:
  void Attack(DamageableObject* target) override;
};

}  // namespace Valdrenn::Gameplay::Projectiles
