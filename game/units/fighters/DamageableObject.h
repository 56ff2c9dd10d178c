#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace Valdrenn::Gameplay {

class HealthBar;

// Anything in a battle that can be hit and killed: fighters and towers. It owns a health value, takes damage only
// through `TakeDamage`, announces hits and its death through `onHit` and `onDead`, and runs its own death
// routine. It dies once per `SetMaxHealth`: a second `onDead` (a blow landing after a self-destruct) plays no
// second death sound and starts no second death routine.
class DamageableObject : public Engine::Behaviour {
 public:
  Engine::Event<> onDead;
  Engine::Event<> onHit;

  // Set by the template / scene builder.
  Engine::Ref<HealthBar> _healthBar;  // required
  Engine::AudioClip deathSound;     // an empty name plays nothing

  int CurrentHealth() const { return _currentHealth; }
  int MaxHealth() const { return _maxHealth; }
  // Above 0 health and not yet dead by another way (a self-destruct fires `onDead` at full health).
  bool IsAlive() const { return _currentHealth > 0 && !_isDead; }
  bool IsLessThenHalfHealth() const;

  // Ignored once the object is dead; health may fall below 0.
  void TakeDamage(int damage);
  // Full health `maxHealth` and a fresh life; `isEnemy` picks the bar's colour.
  void SetMaxHealth(int maxHealth, bool isEnemy);
  // Towers ignore stuns; units override it.
  virtual void Stun(float time);

 protected:
  // The death itself, started by the `onDead` listener `Die` on this component.
  virtual Engine::Routine Dying() = 0;
  // An object that dies while its scene object is hidden cannot run a routine: this carries the death out
  // instead. Nothing by default.
  virtual void DyingWhileHidden() {}

  int _maxHealth = 0;

 private:
  void ResetHealth(bool isEnemy);
  void PlayDeathSound();
  void Die();

  int _currentHealth = 0;
  bool _isDead = false;  // from the first `onDead` of this life
};

}  // namespace Valdrenn::Gameplay
