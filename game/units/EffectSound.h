#pragma once
#include "engine/audio/AudioClip.h"
#include "game/app/AudioSystem.h"

namespace Valdrenn::Gameplay {

// Plays a short effect once on the game's effect source; a clip without a name plays nothing.
inline void PlayEffectSound(const Engine::AudioClip& clip, float volumeScale = 1) {
  if (!clip.name.empty()) AudioSystem::Instance->sounds->PlayOneShot(clip, volumeScale);
}

}  // namespace Valdrenn::Gameplay
