#pragma once
#include <vector>

#include "frontend/sound/SoundRecipe.h"

namespace Frontend {

// Makes every clip of the sound catalogue known by name and length, so the game and the demo can play them also
// with no sound device (headless runs record the plays).
void RegisterClips(const std::vector<SoundRecipe>& sounds);

}  // namespace Frontend
