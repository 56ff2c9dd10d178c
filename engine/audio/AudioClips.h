#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The clips the game knows, by name. Content registers them at start; the front end makes the sound of each.
class AudioClips {
 public:
  using Registry = std::map<std::string, AudioClip, std::less<>>;

  // Adds the clip, or replaces the one of the same name. Throws std::invalid_argument for an empty name or a
  // negative or non-finite length.
  static void Register(AudioClip clip);
  static bool Contains(std::string_view name);
  // The clip of that name, kept in place when it is registered again. Throws std::out_of_range naming the clip
  // when none has that name.
  static const AudioClip& Get(std::string_view name);
  static const Registry& All() { return _clips; }
  // Forgets every clip; references from `Get` no longer hold.
  static void Clear() { _clips.clear(); }

 private:
  static inline Registry _clips;
};

}  // namespace Engine
