#include "game/app/PanelFade.h"

#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/Panel.h"

namespace Valdrenn {

Engine::AnimatorControllerPtr PanelFade::Controller() {
  static const Engine::AnimatorControllerPtr controller = Engine::MakeAnimatorController({
      .name = "Panel",
      .parameters = {{Panel::FADE_IN, Engine::AnimatorParameterType::Bool, 0},
                     {Panel::FADE_OUT, Engine::AnimatorParameterType::Bool, 0}},
      .states = {{.clip = {.name = "Shown"}},
                 {.clip = {.name = Panel::FADE_IN, .length = FADE_SECONDS}, .enterWhen = Engine::AnimatorCondition{Panel::FADE_IN, 1}},
                 {.clip = {.name = Panel::FADE_OUT, .length = FADE_SECONDS}, .enterWhen = Engine::AnimatorCondition{Panel::FADE_OUT, 1}}},
  });
  return controller;
}

void PanelFade::LateUpdate() {
  const auto* animator = GetComponent<Engine::Animator>();
  auto* group = GetComponent<Engine::CanvasGroup>();
  if (animator->currentState() != _state) {
    _state = animator->currentState();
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
