#pragma once
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"

namespace Engine {

// A backend that keeps nothing: for a window that has no sound device, where recording every play would only
// grow for as long as the game runs. Set it with Audio::SetBackend; it gives the recording backend back when it goes.
class SilentAudioBackend final : public AudioBackend {
 public:
  SilentAudioBackend() = default;
  ~SilentAudioBackend() override {
    if (&Audio::backend() == this) Audio::SetBackend(nullptr);
  }
  SilentAudioBackend(const SilentAudioBackend&) = delete;
  SilentAudioBackend& operator=(const SilentAudioBackend&) = delete;

  void Play(const AudioPlay&) override {}
  void Stop(AudioSourceId) override {}
  void SetMix(AudioSourceId, float, bool) override {}
};

}  // namespace Engine
