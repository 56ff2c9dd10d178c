/*
 * Carries a life from full health to death. `TakeDamage` only announces the end through `onDead`;
 * the listeners added by `ResetHealth` play the sound and start the death routine, so
 * `SetMaxHealth` must come before any damage.
 */
#include "game/units/fighters/DamageableObject.h"

#include "engine/core/GameObject.h"
#include "game/units/fighters/EffectSound.h"
#include "game/units/fighters/HealthBar.h"

namespace Valdrenn::Gameplay {

bool DamageableObject::IsLessThenHalfHealth() const {
  // The casts matter: in whole numbers 99 / 100 would be 0 and count as below half. Exactly half
  // counts too.
  return static_cast<float>(_currentHealth) / static_cast<float>(_maxHealth) <= 0.5f;
}

void DamageableObject::TakeDamage(int damage) {
  if (!IsAlive()) return;
  _currentHealth -= damage;
  _healthBar->UpdateHealthBar(_currentHealth, _maxHealth);
  onHit.Invoke();
  // The killing blow has already fired `onHit` by now, so hit listeners run before death
  // listeners.
  if (_currentHealth <= 0) onDead.Invoke();
}

void DamageableObject::SetMaxHealth(int maxHealth, bool isEnemy) {
  _maxHealth = maxHealth;
  ResetHealth(isEnemy);
}

void DamageableObject::Stun(float) {}

void DamageableObject::ResetHealth(bool isEnemy) {
  _currentHealth = _maxHealth;
  _isDead = false;
  _healthBar->UpdateHealthBar(_maxHealth, _maxHealth);
  _healthBar->SetHealthBarColor(isEnemy);
  // The sound goes first because `Die` sets `_isDead`, which would silence it.
  onDead.AddListener([this] { PlayDeathSound(); }, Guard());
  onDead.AddListener([this] { Die(); }, Guard());
}

// Both death listeners act on the first `onDead` of a life only; `Die`, the second, marks the death.
void DamageableObject::PlayDeathSound() {
  if (!_isDead) PlayEffectSound(deathSound, transform().position());
}

void DamageableObject::Die() {
  if (_isDead) return;
  _isDead = true;
  if (gameObject().activeInHierarchy()) {
    StartCoroutine(Dying());
  } else {
    DyingWhileHidden();
  }
}

}  // namespace Valdrenn::Gameplay
