#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Vector.h"

namespace Valdrenn::Gameplay {

// How far to a side a sound of the fight is heard at the edges of the view (and beyond them): a little width, so
// a blow on the left is heard on the left, and nothing ever sounds from one side alone.
inline constexpr float MAX_EFFECT_PAN = 0.5f;

// The pan of a point of the world as the main camera shows it: from -MAX_EFFECT_PAN at the view's left edge to
// MAX_EFFECT_PAN at its right edge; 0 without a camera.
float EffectPan(Engine::Vector3 at);
// Plays a short effect of the fight once on the game's effect source, heard from where `at` is seen; a clip
// without a name plays nothing.
void PlayEffectSound(const Engine::AudioClip& clip, Engine::Vector3 at);

}  // namespace Valdrenn::Gameplay
