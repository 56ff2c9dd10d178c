/*
 * Runs a mana bubble that sinks until it is touched or its time is up. Each frame Update sinks it
 * and tests the touch; a pick-up pays the mana, shows the text and hides the sprite, and the
 * object is deactivated after a delay. OnObjectSpawn resets this state for the next use.
 */
#include "game/units/lane/ManaBubble.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "game/units/fighters/EffectSound.h"
#include "game/units/fighters/Sides.h"

namespace Valdrenn::Gameplay {

void ManaBubble::Awake() {
  _mainCamera = Engine::Camera::main();
  _sprite = GetComponent<Engine::ShapeRenderer>();
  HideText();
}

void ManaBubble::OnObjectSpawn() {
  _timer = 0;
  if (_sprite) _sprite->SetEnabled(true);
  _isPickUped = false;
  HideText();
}

void ManaBubble::HideText() {
  _manaTextAnimator->SetSpeed(0);
  _manaTextAnimator->gameObject().SetActive(false);
}

void ManaBubble::Update() {
  // The frame that uses up the time still tests for a touch; the bubble goes only on the next one.
  if (_timer < _timeLife) {
    if (!_isPickUped) Sink();
  } else if (!_isPickUped) {
    Die();
    return;
  }
  if (!_isPickUped && IsTouched()) PickUp();
}

void ManaBubble::Sink() {
  const float deltaTime = Engine::Time::deltaTime();
  // The speed spreads _decreasePosY evenly over the lifetime: 2 units in 4 s would be 0.5 a
  // second.
  transform().Translate({0, -(_decreasePosY / _timeLife) * deltaTime, 0});
  _timer += deltaTime;
}

bool ManaBubble::IsTouched() const {
  if (Engine::Input::touchCount() == 0 || !_mainCamera) return false;
  const Engine::Vector2 screen = Engine::Input::GetTouch(0).position;
  const Engine::Vector3 touched = _mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return Engine::Vector2::Distance(touched.xy(), transform().position().xy()) <= PICK_UP_DISTANCE;
}

void ManaBubble::PickUp() {
  _manaTextAnimator->gameObject().SetActive(true);
  _manaTextAnimator->SetSpeed(1);
  _manaTextAnimator->Play(POP_UP_STATE);
  PlayEffectSound(_pickUpSound, transform().position());
  Units::ArmyOfSide(1)->AddMana(_manaBonus);
  if (_pickUpEffect) _pickUpEffect->Play();
  if (_sprite) _sprite->SetEnabled(false);
  // Stops the sinking, the expiry and any second payment while the delayed Die is pending.
  _isPickUped = true;
  Invoke([this] { Die(); }, DIE_DELAY);
}

void ManaBubble::Die() { gameObject().SetActive(false); }

}  // namespace Valdrenn::Gameplay
