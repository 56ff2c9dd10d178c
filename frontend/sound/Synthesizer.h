#pragma once
#include <cstdint>
#include <vector>

#include "frontend/sound/SoundRecipe.h"

namespace Frontend {

// Makes the samples of a clip: 16-bit, two channels interleaved, exactly the recipe's length at `sampleRate`, each
// tone at its pan, the whole brought to peak at the recipe's level. The same recipe always gives the same samples.
std::vector<std::int16_t> Synthesize(const SoundRecipe& recipe, int sampleRate);

// The tones of a piece of music `length` seconds long; it fades out over its last bar.
std::vector<Tone> ComposeMusic(const MusicStyle& style, float length);

}  // namespace Frontend
