#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "frontend/sound/SoundRecipe.h"

namespace Frontend {

// The clips the game can play, read from a catalogue (content/sounds.json): each has a name, a length, a level
// (its peak in dB of full scale, -60 to 0: how loud it is at full volume; the catalogue is the game's mix) and
// either tones or a music style. Every clip is made by the synthesizer, so the game needs no sound files.
//
//   {"sounds": [
//     {"name": "click", "length": 0.06, "level": -15,
//      "tones": [{"wave": "square", "from": 1400, "to": 900, "volume": 0.3}]},
//     {"name": "music_menu", "length": 40, "level": -6,
//      "music": {"tempo": 96, "root": 57, "mode": "major", "drums": false, "seed": 7}}]}
//
// A tone's "wave" is sine, triangle, square, saw or noise; "to" defaults to "from", "start" to 0, "length" to the
// rest of the clip, "volume" (against the clip's other tones) to 0.5, "envelope" (pluck or hold) to pluck, "pan"
// (-1 left to 1 right) to 0.
//
// Reading throws std::runtime_error naming the file, the clip and the fault: not JSON, a missing or repeated
// name, a length that is not positive, a missing level or one out of its range, a clip with neither tones nor
// music, a value of the wrong kind.
std::vector<SoundRecipe> ParseSoundCatalog(std::string_view json, std::string_view source);
std::vector<SoundRecipe> ReadSoundCatalog(const std::filesystem::path& file);

}  // namespace Frontend
