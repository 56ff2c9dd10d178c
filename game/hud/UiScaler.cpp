/*
 * Start stores the x scale that belongs to a target facing positive x, and LateUpdate flips its
 * sign with the target's, so the two mirrorings cancel out.
 */
#include "game/hud/UiScaler.h"

#include "engine/core/Transform.h"

namespace Valdrenn::Gameplay {

void UiScaler::Start() {
  _startScale = transform().localScale().x * (_target->localScale().x >= 0 ? 1.0f : -1.0f);
}

void UiScaler::LateUpdate() {
  Engine::Vector3 scale = transform().localScale();
  scale.x = _target->localScale().x > 0 ? _startScale : -_startScale;
  transform().SetLocalScale(scale);
}

}  // namespace Valdrenn::Gameplay
