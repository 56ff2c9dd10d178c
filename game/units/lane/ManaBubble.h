#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/units/lane/IPooledObject.h"

namespace Engine {
class Animator;
class Camera;
class ParticleEffect;
class ShapeRenderer;
}  // namespace Engine

namespace Valdrenn::Gameplay {

// A mana bubble above the arena: it sinks `_decreasePosY` over its `_timeLife` seconds and vanishes unless the
// player's first finger comes within 0.5 units of it first, which gives the player's army `_manaBonus` once, with
// a pop-up text, a sound and an effect; the bubble then stays where it was taken and vanishes a second later.
// Bubbles are taken from their pool but never given back.
class ManaBubble : public Engine::Behaviour, public IPooledObject {
 public:
  static constexpr float PICK_UP_DISTANCE = 0.5f;  // world units from the bubble's centre, boundary included
  static constexpr float DIE_DELAY = 1;            // seconds from the pick-up to vanishing
  static constexpr int POP_UP_STATE = 0;

  // Set by the template / scene builder.
  int _manaBonus = 10;
  float _decreasePosY = 1;  // world units sunk over the whole lifetime
  float _timeLife = 6;      // seconds
  Engine::Ref<Engine::ParticleEffect> _pickUpEffect;
  Engine::Ref<Engine::Animator> _manaTextAnimator;  // the pop-up text; its object is shown on the pick-up
  Engine::AudioClip _pickUpSound;                 // an empty name plays nothing

  bool isPickUped() const { return _isPickUped; }

  void OnObjectSpawn() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Sink();
  bool IsTouched() const;
  void PickUp();
  void Die();
  void HideText();

  bool _isPickUped = false;
  float _timer = 0;
  Engine::Ref<Engine::Camera> _mainCamera;
  Engine::ShapeRenderer* _sprite = nullptr;
};

}  // namespace Valdrenn::Gameplay
