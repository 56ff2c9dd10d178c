/*
 * Defines the animator states of a panel and turns their progress into the alpha of its canvas
 * group. The states carry only timing: LateUpdate reads the playing state and its normalized time,
 * and computes the alpha itself.
 */
#include "game/app/PanelFade.h"

#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/Panel.h"

namespace Valdrenn {

namespace {

// A state playing a clip of `length` seconds, entered when the bool `enterWhen` (if any) is set.
Engine::AnimatorState FadeState(std::string clip, float length, std::optional<std::string> enterWhen) {
  Engine::AnimatorState state;
  state.clip.name = std::move(clip);
  state.clip.length = length;
  if (enterWhen) state.enterWhen = Engine::AnimatorCondition{*enterWhen, 1};
  return state;
}

}  // namespace

Engine::AnimatorControllerPtr PanelFade::Controller() {
  static const Engine::AnimatorControllerPtr controller = [] {
    Engine::AnimatorController panel;
    panel.name = "Panel";
    panel.parameters = {{Panel::FADE_IN, Engine::AnimatorParameterType::Bool, 0},
                        {Panel::FADE_OUT, Engine::AnimatorParameterType::Bool, 0}};
    // The order must match the State enum, since LateUpdate compares the animator's state index
    // with it.
    panel.states = {FadeState("Shown", 0, std::nullopt), FadeState(Panel::FADE_IN, FADE_SECONDS, Panel::FADE_IN),
                    FadeState(Panel::FADE_OUT, FADE_SECONDS, Panel::FADE_OUT)};
    return Engine::MakeAnimatorController(std::move(panel));
  }();
  return controller;
}

void PanelFade::LateUpdate() {
  const auto* animator = GetComponent<Engine::Animator>();
  auto* group = GetComponent<Engine::CanvasGroup>();
  if (animator->currentState() != _state) {
    _state = animator->currentState();
    // Starting from the alpha reached so far avoids a jump when a fade is interrupted: a fade-in
    // begun at 0.4 stands at 0.4 + 0.6 * 0.5 = 0.7 halfway through.
    _from = group->alpha();
  }
  const float t = animator->normalizedTime();
  switch (_state) {
    case FADING_IN: group->SetAlpha(_from + (1 - _from) * t); break;
    case FADING_OUT: group->SetAlpha(_from * (1 - t)); break;
    default: break;
  }
}

}  // namespace Valdrenn
