#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace Engine {
class ParticleEffect;
}

namespace Valdrenn::Gameplay {
class DamageableObject;
}

namespace Valdrenn::Gameplay::Units {

class UnitAnimator;

// A fighter's (or cannon's) striking: its live damage and hit interval, the attack rhythm (a first delay, then
// an attack animation every `hitSpeed` seconds while `isAttacking` holds), and the blow at the animation's blow
// event, which hands the struck targets to `onAttack`. It deals no damage itself: the template's listeners on
// `onAttack` decide what a blow does.
class Attacker : public Engine::Behaviour {
 public:
  Engine::Event<DamageableObject*> onAttack;  // once per struck target

  // Set by the template / scene builder.
  float firstAttackDelay = 0;                      // seconds from the start of the rhythm to the first animation
  Engine::Ref<Engine::ParticleEffect> _attackEffect;  // may be absent
  Engine::AudioClip _attackSound;                   // an empty name plays nothing

  bool isAttacking = false;             // clearing it ends the rhythm at its next step
  Engine::Ref<DamageableObject> Target;  // set with the brain's target
  int damage = 0;                       // one blow's damage at the fighter's level
  float hitSpeed = 0;                   // seconds between two attack animations

  // Starts the rhythm unless it runs; safe to call every frame.
  void StartAttack();
  // One blow: effect, sound and, with a target, `DoAttack`. Called by the attack animation's blow event only.
  void Attack();

 protected:
  void Awake() override;
  // Hiding the fighter (into its tower or its pool) stops the rhythm with it, whatever step it was at: the fighter
  // comes out again ready to strike.
  void OnDisable() override;
  virtual void DoAttack() {}

  UnitAnimator* _animator = nullptr;

 private:
  Engine::Routine Attacking();

  bool _canAttack = true;
};

}  // namespace Valdrenn::Gameplay::Units
