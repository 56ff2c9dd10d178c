#pragma once
// How the program uses it, once, before the first frame (the game goes on silent, on the recording backend, when
// there is no sound device):
//   std::unique_ptr<SdlAudio> audio;
//   try { audio = std::make_unique<SdlAudio>(ReadSoundCatalog(catalogue)); }
//   catch (const std::runtime_error& error) { Engine::Log::Error(error.what()); }
// It is the engine's audio backend for as long as it lives; the runtime's frames need no call into it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"
#include "frontend/sdl/MixerChannels.h"
#include "frontend/sound/SoundRecipe.h"

namespace Frontend {

// Plays the audio sources' sounds through SDL_mixer. Every clip is synthesized when it starts, from its recipe,
// so no sound file is needed. Music has a channel of its own; effects take the others, up to `EFFECT_CHANNELS`
// at once, the oldest giving way to a new one. Muting turns a channel's volume down and lets the play go on.
class SdlAudio final : public Engine::AudioBackend {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int EFFECT_CHANNELS = 32;

  // Opens the default sound device (starting SDL's audio part), makes the sound of every recipe, registers each
  // as a clip of Engine::AudioClips with its length, and becomes Engine::Audio's backend. Throws
  // std::runtime_error with SDL's message when there is no device to open.
  explicit SdlAudio(const std::vector<SoundRecipe>& recipes);
  // Stops every sound, gives the engine back the recording backend and closes the device.
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // A clip that was never synthesized is not heard; its name is logged once.
  void Play(const Engine::AudioPlay& play) override;
  void Stop(Engine::AudioSourceId source) override;
  void SetMix(Engine::AudioSourceId source, float volume, bool muted) override;

 private:
  // SDL's audio part and the open device, for as long as the backend lives.
  struct Device {
    explicit Device(int channels);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
  };
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct Sound {
    std::vector<std::int16_t> samples;  // the chunk plays them in place
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    bool music = false;
  };

  MixerChannels _channels{EFFECT_CHANNELS};
  Device _device{_channels.count()};  // declared before the sounds, so it closes after they are freed
  std::map<std::string, Sound, std::less<>> _sounds;
  std::set<std::string, std::less<>> _unknown;  // clips already logged as missing
};

}  // namespace Frontend
