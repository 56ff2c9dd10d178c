/*
 * Flies a pooled shot from spawn to return. OnObjectSpawn clears the last flight and must come
 * before Init, which sets damage, side and target and starts the timer. Update steers, moves and
 * looks for a contact; a hit or the timer then leads to OnDead, which hides the shot and gives it
 * back to the pool.
 */
#include "game/units/projectiles/Projectile.h"

#include <optional>

#include "engine/animation/ParticleEffect.h"
#include "engine/core/Angle.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "game/profile/SaveSystem.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/EffectSound.h"
#include "game/units/lane/ObjectPooler.h"

namespace Valdrenn::Gameplay::Projectiles {

void Projectile::Awake() { _sprite = GetComponent<Engine::ShapeRenderer>(); }

void Projectile::OnObjectSpawn() {
  // Without this, a timer left from the previous flight could end the new one early.
  StopAllCoroutines();
  if (_sprite) _sprite->SetEnabled(true);
  SetEnabled(true);
  _getTarget = false;
  _targetObject = nullptr;
  _direction = Engine::DirectionOf(transform().rotation());
  if (destroyEffect) destroyEffect->Stop();
}

void Projectile::Init(Engine::GameObject& target, int isEnemyCoefficient, int damage) {
  StopAllCoroutines();
  _damage = damage;
  _targetObject = target;
  _isEnemyCoefficient = isEnemyCoefficient;
  TurnToTarget(ContactPoint());
  const float distance = Engine::Vector3::Distance(transform().position(), target.transform().position());
  // At distance 6 and speed 3 the wait is (6 + 0.75) / 3 = 2.25 seconds; the speed must not be 0.
  StartCoroutine(Dead((distance + ARRIVAL_SLACK) / _speed));
}

Engine::Vector2 Projectile::ContactPoint() const {
  const Engine::Vector3 position = transform().position();
  return {position.x, position.y - POS_OFFSET_Y};
}

void Projectile::Update() {
  const Engine::Vector2 contactPoint = ContactPoint();
  TurnToTarget(contactPoint);
  const Engine::Vector2 way = _direction * (_speed * Engine::Time::deltaTime());
  // Swept: whatever the contact point passes through during this frame's flight is touched, at any frame rate.
  const std::optional<Units::Ai::Contact> contact =
      Units::Ai::FirstContactAlong(_isEnemyCoefficient, contactPoint, contactPoint + way, CONTACT_RADIUS);
  // Stops the move at the contact: a way of 0.06 with a share of 0.5 moves 0.03.
  const float flown = contact ? contact->share : 1.0f;
  transform().Translate({way.x * flown, way.y * flown, 0});
  if (contact) HandleInteract(contact->target);
}

void Projectile::TurnToTarget(Engine::Vector2 contactPoint) {
  Engine::GameObject* target = _targetObject.Get();
  if (target && !target->activeInHierarchy()) _targetObject = target = nullptr;
  // Without a target the last direction stays, so the shot flies on straight.
  if (!target) return;
  const Engine::Vector2 toAim = (target->transform().position().xy() - contactPoint).normalized();
  if (toAim == Engine::Vector2{}) return;  // there already
  _direction = toAim;
  transform().SetRotation(Engine::DirectionDegrees(_direction));
}

void Projectile::HandleInteract(DamageableObject* target) {
  PlayEffectSound(_hitSound, transform().position());
  Attack(target);
  // Tells a pending Dead not to start a second OnDead, which would queue the object twice.
  _getTarget = true;
  StartCoroutine(OnDead());
}

Engine::Routine Projectile::Dead(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  if (!_getTarget) StartCoroutine(OnDead());
}

Engine::Routine Projectile::OnDead() {
  if (destroyEffect && SaveSystem::useParticles()) destroyEffect->Play();
  PlayEffectSound(_hitSound, transform().position());
  if (_sprite) _sprite->SetEnabled(false);
  // Stops Update, so the hidden shot can't strike anything during the wait.
  SetEnabled(false);
  co_await Engine::WaitForSeconds(RETURN_DELAY);
  ObjectPooler::Instance->ReturnToPool(gameObject());
}

}  // namespace Valdrenn::Gameplay::Projectiles
