/*
 * Stores each backend call in one of three lists, by kind, and makes no sound. Order is kept
 * within a list but not between them, so a stop cannot be placed before or after a play. The lists
 * grow until Clear, and the accessors return live references, not snapshots.
 */
#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// The headless backend: keeps every call, for tests and headless runs to read.
class RecordingAudioBackend final : public AudioBackend {
 public:
  struct Mix {
    AudioSourceId source = 0;
    float volume = 1;
    bool muted = false;
  };

  void Play(const AudioPlay& play) override { _plays.push_back(play); }
  void Stop(AudioSourceId source) override { _stops.push_back(source); }
  void SetMix(AudioSourceId source, float volume, bool muted) override { _mixes.push_back({source, volume, muted}); }

  const std::vector<AudioPlay>& plays() const { return _plays; }
  const std::vector<AudioSourceId>& stops() const { return _stops; }
  const std::vector<Mix>& mixes() const { return _mixes; }
  void Clear() {
    _plays.clear();
    _stops.clear();
    _mixes.clear();
  }

 private:
  std::vector<AudioPlay> _plays;
  std::vector<AudioSourceId> _stops;
  std::vector<Mix> _mixes;
};

}  // namespace Engine
