#pragma once
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/content/ContentFolder.h"

namespace Valdrenn {

// The game's music as the audio system plays it.
struct MusicContent {
  Engine::AudioClip menuMusic;
  std::vector<Engine::AudioClip> gameplayMusic;  // at least one track
  float resultMusicVolume = 1;                   // of the menu track under a battle's result, 0 to 1
};

// Reads music.json (the menu track and the battle tracks by name, the result's volume) and takes each track's length
// from the sound catalogue, sounds.json, which the front end plays them from. Throws Content::ContentError for a
// track the catalogue does not hold, a track without length, no battle track, or a volume outside 0 to 1.
MusicContent LoadMusicContent(const std::filesystem::path& folder = Content::ContentFolder());

}  // namespace Valdrenn
