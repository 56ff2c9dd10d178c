#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/routines/Routine.h"
#include "game/units/lane/IPooledObject.h"

namespace Engine {
class ParticleEffect;
class ShapeRenderer;
}  // namespace Engine

namespace Valdrenn::Gameplay {
class DamageableObject;
}

namespace Valdrenn::Gameplay::Projectiles {

// A shot in flight: taken from its pool by a shooter and armed with `Init`, it turns toward its target every frame
// and flies that way (drawn turned to it); the first enemy its point of contact (0.35 below it) touches is struck,
// whether or not it was the target. One that hits nothing ends by itself once it should have arrived. Either way it
// plays its end effect and sound, hides, and goes back to its pool a second later.
class Projectile : public Engine::Behaviour, public IPooledObject {
 public:
  static constexpr float POS_OFFSET_Y = 0.35f;
  static constexpr float CONTACT_RADIUS = 0.1f;   // horizontal radius of the contact ellipse
  static constexpr float ARRIVAL_SLACK = 0.75f;   // world units of flight allowed beyond the target's distance
  static constexpr float RETURN_DELAY = 1;        // seconds hidden before going back to the pool

  // Set by the template / scene builder.
  float _speed = 3;                                  // world units per second
  Engine::Ref<Engine::ParticleEffect> destroyEffect;  // may be absent
  Engine::AudioClip _hitSound;                       // an empty name plays nothing

  // Arms a projectile that has just come out of its pool: its damage, the side it was fired by (+1 player, -1
  // bot; only the other side is hit) and the object it flies to.
  void Init(Engine::GameObject& target, int isEnemyCoefficient, int damage);
  // Out of the pool: shown, flying, and free of everything its previous flight left (pending ends, its target).
  void OnObjectSpawn() override;

  bool hasHit() const { return _getTarget; }

 protected:
  void Awake() override;
  void Update() override;
  // What a contact does to the enemy touched.
  virtual void Attack(DamageableObject* target) = 0;
  // Where the projectile touches: POS_OFFSET_Y below its position.
  Engine::Vector2 ContactPoint() const;

  int _damage = 0;
  int _isEnemyCoefficient = 1;

 private:
  void TurnToTarget(Engine::Vector2 contactPoint);
  void HandleInteract(DamageableObject* target);
  // Ends the flight after `seconds` unless it has hit something by then.
  Engine::Routine Dead(float seconds);
  Engine::Routine OnDead();

  Engine::ShapeRenderer* _sprite = nullptr;
  // The object flown to; let go for good once it is hidden (dead and pooled), so a copy reused meanwhile as a
  // new fighter is not chased.
  Engine::Ref<Engine::GameObject> _targetObject;
  // The unit vector of flight: kept as a vector (the turn for the picture is worked out from it) so that the flight
  // takes no sine or cosine, which differ between math libraries.
  Engine::Vector2 _direction{1, 0};
  bool _getTarget = false;
};

}  // namespace Valdrenn::Gameplay::Projectiles
