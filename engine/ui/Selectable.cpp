/*
 * Works out on each call whether a widget may be used, asking the canvas groups last.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

}  // namespace Engine
