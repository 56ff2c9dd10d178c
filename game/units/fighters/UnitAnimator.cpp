/*
 * Passes the fighter's state to the animator as an integer and pauses by setting its playing speed
 * to 0, which leaves the state alone.
 */
#include "game/units/fighters/UnitAnimator.h"

#include "engine/animation/Animator.h"

namespace Valdrenn::Gameplay::Units {

void UnitAnimator::Awake() { _animator = GetComponent<Engine::Animator>(); }

// A pause cut off by hiding would otherwise leave the speed at 0.
void UnitAnimator::OnEnable() { UnpauseAnimation(); }

void UnitAnimator::SetIdleState() { SetState(State::Idle); }
void UnitAnimator::SetWalkState() { SetState(State::Walk); }
void UnitAnimator::SetAttackState() { SetState(State::Attack); }
void UnitAnimator::SetDeathState() { SetState(State::Death); }

void UnitAnimator::PauseAnimation() { _animator->SetSpeed(0); }
void UnitAnimator::UnpauseAnimation() { _animator->SetSpeed(1); }

void UnitAnimator::SetState(State state) { _animator->SetInteger(STATE_PARAMETER, static_cast<int>(state)); }

}  // namespace Valdrenn::Gameplay::Units
