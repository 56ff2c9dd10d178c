/*
 * Keeps the strike rhythm apart from the blow. The `Attacking` routine only sets animation states
 * and waits, while `Attack` plays the effect and sound and leaves the striking to the subclass's
 * `DoAttack`.
 */
#include "game/units/fighters/Attacker.h"

#include "engine/animation/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "game/profile/SaveSystem.h"
#include "game/units/fighters/EffectSound.h"
#include "game/units/fighters/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units {

void Attacker::Awake() {
  _animator = GetComponent<UnitAnimator>();
  if (_attackEffect) _attackEffect->Stop();
}

void Attacker::StartAttack() {
  if (!isAttacking) StartCoroutine(Attacking());
}

Engine::Routine Attacker::Attacking() {
  isAttacking = true;
  _animator->SetIdleState();
  co_await Engine::WaitForSeconds(firstAttackDelay);
  while (isAttacking) {
    if (_canAttack) {
      _animator->SetAttackState();
      _canAttack = false;
      co_await Engine::WaitForSeconds(hitSpeed);
      _canAttack = true;
    } else {
      // Reached while an earlier routine still waits out `hitSpeed`: restarting the attack does
      // not shorten the interval.
      co_await Engine::NextFrame();
    }
  }
}

void Attacker::Attack() {
  if (_attackEffect && SaveSystem::useParticles()) _attackEffect->Play();
  PlayEffectSound(_attackSound, transform().position());
  if (Target) DoAttack();
}

void Attacker::OnDisable() {
  if (gameObject().activeInHierarchy()) return;  // only switched off: the rhythm runs on
  isAttacking = false;
  // A routine cut off during its `hitSpeed` wait never gets to set this again, and the next rhythm
  // would wait forever.
  _canAttack = true;
}

}  // namespace Valdrenn::Gameplay::Units
