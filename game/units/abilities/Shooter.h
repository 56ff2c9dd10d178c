#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/routines/Routine.h"

namespace Engine {
class Transform;
}

namespace Valdrenn::Gameplay {
class DamageableObject;
}

namespace Valdrenn::Gameplay::Units::Abilities {

// A ranged blow: wired to the attacker's `onAttack`, it fires one projectile from the shoot point at the struck
// target. The projectiles of one template share a pool named after it, made by the first shot. The damage and
// side are the fighter's, copied once a frame after its first spawn (when its statistics are set).
class Shooter : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  Engine::TemplatePtr _projectile;              // carries a Projectile; its name keys the pool
  Engine::Ref<Engine::Transform> _shootPoint;

  void Shoot(DamageableObject* target);

 protected:
  void Start() override;

 private:
  Engine::Routine CopyFighterValues();
  void TakeFighterValues();

  int _isEnemyCoefficient = 1;
  int damage = 0;
  // A fighter hidden within its first frame (spawned at its tower's door in Tower mode) stops the copying
  // routine; its first shot then copies the values itself.
  bool _hasFighterValues = false;
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
