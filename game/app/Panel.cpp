#include "game/app/Panel.h"

#include "engine/ui/CanvasGroup.h"
#include "game/app/PanelFade.h"

namespace Valdrenn {

void Panel::Awake() { _animator = GetComponent<Engine::Animator>(); }

void Panel::PanelOn() {
  StopCoroutine(_deactivating);
  // A hidden panel fades in from nothing, also the first time, when its group was never faded out.
  auto* group = GetComponent<Engine::CanvasGroup>();
  if (!gameObject().activeSelf()) group->SetAlpha(0);
  group->blocksRaycasts = true;
  gameObject().SetActive(true);
  _animator->SetBool(FADE_OUT, false);
  _animator->SetBool(FADE_IN, true);
}

void Panel::PanelOff() {
  if (!gameObject().activeInHierarchy()) return;  // already hidden
  StopCoroutine(_deactivating);  // one hide at a time, so that PanelOn can call it off
  _deactivating = StartCoroutine(Deactivating());
  // What shows through a fading panel can be tapped: a panel on its way out no longer catches the pointer.
  GetComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
  _animator->SetBool(FADE_IN, false);
  _animator->SetBool(FADE_OUT, true);
}

bool Panel::IsFullyShown() const {
  // FADE_OUT flips at once while alpha is still 1, so the bool must be tested too.
  return gameObject().activeInHierarchy() && !_animator->GetBool(FADE_OUT) &&
         GetComponent<Engine::CanvasGroup>()->alpha() >= 1;
}

Engine::Routine Panel::Deactivating() {
  co_await Engine::WaitForSecondsRealtime(DEACTIVATION_DELAY);
  gameObject().SetActive(false);
}

Panel& AddPanel(Engine::GameObject& object) {
  object.AddComponent<Engine::CanvasGroup>();
  object.AddComponent<Engine::Animator>(PanelFade::Controller(), Engine::Animator::UpdateMode::Unscaled);
  object.AddComponent<PanelFade>();
  return object.AddComponent<Panel>();
}

}  // namespace Valdrenn
