/*
 * Passes each recipe's name and length, without its other data, to the engine's clip table.
 */
#include "frontend/game/ClipRegistry.h"

#include "engine/audio/AudioClips.h"

namespace Frontend {

void RegisterClips(const std::vector<SoundRecipe>& sounds) {
  for (const SoundRecipe& sound : sounds) Engine::AudioClips::Register({sound.name, sound.length});
}

}  // namespace Frontend
