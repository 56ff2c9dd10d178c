#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Animator;
}

namespace Valdrenn::Gameplay::Units {

// Switches a fighter's animation through the controller's integer parameter "State" and freezes it for stuns.
// The controller plays idle, walk, attack and death for the values 0 to 3; the attack clip restarts each time
// the attack state is set, and its blow event makes the attacker strike.
class UnitAnimator : public Engine::Component {
 public:
  static constexpr const char* STATE_PARAMETER = "State";
  enum class State : int { Idle = 0, Walk = 1, Attack = 2, Death = 3 };

  void SetIdleState();
  void SetWalkState();
  void SetAttackState();
  void SetDeathState();
  void PauseAnimation();
  void UnpauseAnimation();

  Engine::Animator* animator() const { return _animator; }

 protected:
  void Awake() override;
  // A fighter shown again (out of its tower or its pool) moves again.
  void OnEnable() override;

 private:
  void SetState(State state);

  Engine::Animator* _animator = nullptr;
};

}  // namespace Valdrenn::Gameplay::Units
