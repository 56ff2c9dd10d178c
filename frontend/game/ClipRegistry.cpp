#include "frontend/game/ClipRegistry.h"

#include "engine/audio/AudioClips.h"
#include "frontend/sound/SoundCatalog.h"

namespace Frontend {

void RegisterCatalogueClips(const std::filesystem::path& catalogue) {
  for (const SoundRecipe& recipe : ReadSoundCatalog(catalogue)) Engine::AudioClips::Register({recipe.name, recipe.length});
}

}  // namespace Frontend
