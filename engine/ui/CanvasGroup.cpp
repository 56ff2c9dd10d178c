/*
 * Combines the groups on an object and its ancestors up to the root: two alphas of 0.5 give 0.25,
 * and one flag switched off anywhere on the way stays off.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
  // Clamping alone would let a NaN through.
  if (!std::isnan(alpha)) _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
  Effect effect;
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    for (const CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
      effect.alpha *= group->_alpha;
      effect.interactable = effect.interactable && group->interactable;
      effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
    }
  }
  return effect;
}

}  // namespace Engine
