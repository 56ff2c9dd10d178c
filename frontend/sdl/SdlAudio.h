#pragma once
// How the program uses it, once, before the first frame (the game goes on silent, on the recording backend, when
// there is no sound device):
//   std::unique_ptr<SdlAudio> audio;
//   try { audio = std::make_unique<SdlAudio>(ReadSoundCatalog(catalogue)); }
//   catch (const std::runtime_error& error) { Engine::Log::Error(error.what()); }
// It is the engine's audio backend for as long as it lives; the program calls audio->Update()
// before each frame.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"
#include "frontend/sdl/MixerChannels.h"
#include "frontend/sdl/WaitingPlays.h"
#include "frontend/sound/SoundRecipe.h"

namespace Frontend {

// Plays the audio sources' sounds through SDL_mixer. Every clip is synthesized from its recipe, so no sound file
// is needed, on a worker of its own in the catalogue's order, so the first frame does not wait for them; a play
// whose clip is not made yet waits for it and starts when it is (see WaitingPlays). Music has a channel of its
// own; effects take the others, up to `EFFECT_CHANNELS` at once, the oldest giving way to a new one. Muting turns
// a channel's volume down and lets the play go on. A limit shared by all channels keeps the mix from clipping when
// many sound at once (MixerChannels::Limit); it is worked out again whenever a play starts or a mix changes, and
// at the frame after channels end (Update).
class SdlAudio final : public Engine::AudioBackend {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int EFFECT_CHANNELS = 32;

  // Opens the default sound device (starting SDL's audio part), registers every recipe as a clip of
  // Engine::AudioClips with its length, starts making their sounds, and becomes Engine::Audio's backend. Throws
  // std::runtime_error with SDL's message when there is no device to open.
  explicit SdlAudio(const std::vector<SoundRecipe>& recipes);
  // Stops making sounds and every sound, gives the engine back the recording backend and closes the device.
  ~SdlAudio() override;

  // Once a frame, from the main thread: when channels have ended since the last call, their share of the limit is
  // given back (SDL_mixer tells of an end on its own thread, where it must not be called; it only marks it there).
  void Update();
  // Returns once every clip's sound is made (and the plays that waited for them have started).
  void WaitForClips();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // A clip the catalogue does not have is not heard; its name is logged once.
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
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // null until the sound is made, or when it could not be
    bool music = false;
    bool failed = false;  // no chunk could be made: plays of it are skipped
  };

  // The worker: makes each recipe's sound in turn and starts the plays that waited for it.
  void MakeSounds(std::vector<SoundRecipe> recipes);
  // Starts a play of a made sound; the lock is held.
  void Start(const Engine::AudioPlay& play, const Sound& sound);
  // Sets every channel's mixer volume to its level at the channels' shared limit; the lock is held.
  void ApplyLimit();

  MixerChannels _channels{EFFECT_CHANNELS};
  Device _device{_channels.count()};  // declared before the sounds, so it closes after they are freed
  // Every field below is shared with the worker and used under `_lock`; the map's keys are fixed at construction.
  std::mutex _lock;
  std::map<std::string, Sound, std::less<>> _sounds;
  std::set<std::string, std::less<>> _unknown;  // clips already logged as missing
  WaitingPlays _waiting;
  std::atomic<bool> _stopping = false;
  // Set by SDL_mixer's channel-finished callback, which takes no argument: one device is open at a time.
  static inline std::atomic<bool> _channelEnded = false;
  std::thread _maker;
};

}  // namespace Frontend
