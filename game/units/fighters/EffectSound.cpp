/*
 * Pans the fight's sounds by where they appear on screen.
 */
#include "game/units/fighters/EffectSound.h"

#include <algorithm>

#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "game/app/AudioSystem.h"

namespace Valdrenn::Gameplay {

float EffectPan(Engine::Vector3 at) {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return 0;
  const float across = camera->WorldToScreenPoint(at).x / static_cast<float>(Engine::Screen::width());
  // Maps the screen's 0 to 1 onto -1 to 1, then narrows it: a quarter of the way across gives
  // -0.5, so a pan of -0.25.
  return std::clamp(2 * across - 1, -1.0f, 1.0f) * MAX_EFFECT_PAN;
}

void PlayEffectSound(const Engine::AudioClip& clip, Engine::Vector3 at) {
  if (!clip.name.empty()) AudioSystem::Instance->PlayEffect(clip, EffectPan(at));
}

}  // namespace Valdrenn::Gameplay
