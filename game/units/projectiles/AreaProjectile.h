#pragma once
#include "game/units/projectiles/Projectile.h"

namespace Valdrenn::Gameplay::Projectiles {

// Explodes on contact: every enemy inside the explosion ellipse around the point of contact takes the full
// damage once, the one touched included.
class AreaProjectile final : public Projectile {
 public:
  static constexpr float MIN_EXPLOSION_RADIUS = CONTACT_RADIUS;  // smaller would miss the enemy touched

  // Set by the template / scene builder.
  float _explosionRadius = 1;  // horizontal radius; the vertical one is this / 1.65

 protected:
  void Attack(DamageableObject* target) override;

 private:
  void HandleInteract(DamageableObject* enemy);
};

}  // namespace Valdrenn::Gameplay::Projectiles
