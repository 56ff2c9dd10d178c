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
};

// Reads music.json (the menu track and the battle tracks by name) and takes each track's length from the sound
// catalogue, sounds.json, which the front end plays them from. Throws Content::ContentError for a track the
// catalogue does not hold, a track without length, or no battle track.
MusicContent LoadMusicContent(const std::filesystem::path& folder = Content::ContentFolder());

}  // namespace Valdrenn
