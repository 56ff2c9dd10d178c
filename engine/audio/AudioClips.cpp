/*
 * Keeps the game's audio clips in one static map, checked on entry and looked up by name.
 */
#include "engine/audio/AudioClips.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

void AudioClips::Register(AudioClip clip) {
  if (clip.name.empty()) throw std::invalid_argument("an audio clip needs a name");
  if (!std::isfinite(clip.length) || clip.length < 0) {
    throw std::invalid_argument("audio clip '" + clip.name + "' has an invalid length");
  }
  // The key is copied out first, so that it does not depend on a clip that is being moved from.
  const std::string name = clip.name;
  _clips.insert_or_assign(name, std::move(clip));
}

bool AudioClips::Contains(std::string_view name) { return _clips.find(name) != _clips.end(); }

const AudioClip& AudioClips::Get(std::string_view name) {
  const auto found = _clips.find(name);
  if (found == _clips.end()) throw std::out_of_range("no audio clip is named '" + std::string(name) + "'");
  return found->second;
}

}  // namespace Engine
