#pragma once
// How the program uses it, once, before the first frame (the game goes on silent when there is no sound device):
//   std::unique_ptr<SdlAudio> audio;
//   try { audio = std::make_unique<SdlAudio>(ReadSoundCatalog(catalogue)); }
//   catch (const std::runtime_error& error) { Engine::Log::Error(error.what()); }
// It is the engine's audio backend for as long as it lives.
#include <atomic>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioBackend.h"
#include "frontend/sound/Mixer.h"
#include "frontend/sound/SoundRecipe.h"

namespace Frontend {

// Plays the audio sources' sounds on SDL's default sound device, 44.1 kHz 16-bit stereo, as the Mixer mixes them
// (SDL converts for the hardware). Every clip is synthesized from its recipe, so no sound file is needed, on a
// worker of its own in the catalogue's order, so the first frame does not wait for them; a play whose clip is not
// made yet waits for it. The device's thread asks the mixer for each buffer; every call from the game takes the
// device's lock, so the two never meet inside the mixer.
class SdlAudio final : public Engine::AudioBackend {
 public:
  static constexpr int BUFFER_FRAMES = 1024;  // 23 ms

  // Opens the default sound device (starting SDL's audio part), registers every recipe as a clip of
  // Engine::AudioClips with its length, starts making their sounds, and becomes Engine::Audio's backend. Throws
  // std::runtime_error with SDL's message when there is no device to open.
  explicit SdlAudio(const std::vector<SoundRecipe>& recipes);
  // Stops making sounds and every sound, gives the engine back the recording backend and closes the device.
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Returns once every clip's sound is made (and the plays that waited for them have started).
  void WaitForClips();

  void Play(const Engine::AudioPlay& play) override;
  void Stop(Engine::AudioSourceId source) override;
  void SetMix(Engine::AudioSourceId source, float volume, bool muted) override;

 private:
  // SDL's audio part and the open device, playing what the mixer gives, for as long as the backend lives.
  class Device {
   public:
    explicit Device(Mixer& mixer);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    SDL_AudioDeviceID id() const { return _id; }

   private:
    static void Fill(void* mixer, Uint8* stream, int bytes);
    SDL_AudioDeviceID _id = 0;
  };
  // Holds the device's lock: the device's thread is out of the mixer until it goes.
  class Held {
   public:
    explicit Held(const Device& device) : _id(device.id()) { SDL_LockAudioDevice(_id); }
    ~Held() { SDL_UnlockAudioDevice(_id); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    SDL_AudioDeviceID _id;
  };

  // The worker: makes each recipe's sound in turn and hands it to the mixer.
  void MakeSounds(std::vector<SoundRecipe> recipes);

  Mixer _mixer;
  Device _device{_mixer};  // declared after the mixer, so it closes first
  std::atomic<bool> _stopping = false;
  std::thread _maker;
};

}  // namespace Frontend
