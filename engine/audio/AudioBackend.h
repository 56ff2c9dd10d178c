#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace Engine {

using AudioSourceId = std::uint64_t;

// Where a play goes on its source: one of any number of overlapping effects, or the source's own clip, of which
// there is one at a time.
enum class AudioChannel { OneShot, Clip };

struct AudioPlay {
  AudioSourceId source = 0;
  AudioChannel channel = AudioChannel::OneShot;
  AudioClip clip;
  float volumeScale = 1;  // the play's own factor
  float volume = 1;       // what it is heard at: the source's volume × volumeScale, 0 to 1
  bool muted = false;     // the source was muted: it plays, silently
  bool loop = false;      // the clip channel only
  float pan = 0;          // where it is heard: -1 left, 0 in the middle, 1 right
};

// What makes sound out of the sources' calls. A muted play still runs, silently, so that unmuting its source lets
// the rest of it be heard. A piece of music played on a source whose earlier music still sounds takes over from it
// (the backend may cross-fade the two). Calls come from the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a play; a play on the clip channel replaces the clip its source was playing.
  virtual void Play(const AudioPlay& play) = 0;
  // Cuts everything the source plays: its clip and its one-shots.
  virtual void Stop(AudioSourceId source) = 0;
  // The source's volume or mute changed; applies at once to what it is playing.
  virtual void SetMix(AudioSourceId source, float volume, bool muted) = 0;
};

}  // namespace Engine
