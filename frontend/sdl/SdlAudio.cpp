/*
 * Runs a Mixer on an SDL sound device. The device's thread pulls buffers through Fill, a worker
 * thread synthesizes the clips one by one, and the game's calls are passed on to the mixer. SDL
 * already holds the device's lock when it calls Fill; the other two paths take it through Held.
 */
#include "frontend/sdl/SdlAudio.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "frontend/sdl/SdlError.h"
#include "frontend/sound/Synthesizer.h"

namespace Frontend {

namespace {
constexpr int STEREO = 2;
}  // namespace

SdlAudio::Device::Device(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw SdlError("cannot start the sound");
  SDL_AudioSpec wanted{};
  wanted.freq = Mixer::SAMPLE_RATE;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = STEREO;
  wanted.samples = BUFFER_FRAMES;
  wanted.callback = &Device::Fill;
  wanted.userdata = &mixer;
  _id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);  // SDL converts for the hardware
  if (_id == 0) {
    // Made before the shutdown so that it still carries SDL's message. The shutdown is done here
    // because a constructor that throws never reaches its destructor.
    const std::runtime_error error = SdlError("cannot open the sound device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw error;
  }
  SDL_PauseAudioDevice(_id, 0);
}

SdlAudio::Device::~Device() {
  SDL_CloseAudioDevice(_id);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the device's thread, with the device's lock held.
void SdlAudio::Device::Fill(void* mixer, Uint8* stream, int bytes) {
  // A stereo frame is 4 bytes, so a buffer of 4096 bytes asks for 1024 frames.
  static_cast<Mixer*>(mixer)->Render(reinterpret_cast<std::int16_t*>(stream),
                                     static_cast<std::size_t>(bytes) / (STEREO * sizeof(std::int16_t)));
}

SdlAudio::SdlAudio(const std::vector<SoundRecipe>& recipes) : _mixer(recipes) {
  for (const SoundRecipe& recipe : recipes) Engine::AudioClips::Register({recipe.name, recipe.length});
  _maker = std::thread(&SdlAudio::MakeSounds, this, recipes);
  Engine::Audio::SetBackend(this);
}

SdlAudio::~SdlAudio() {
  if (&Engine::Audio::backend() == this) Engine::Audio::SetBackend(nullptr);
  // Read between recipes, so the join waits for the sound in progress. The worker must end before
  // the mixer and device it uses.
  _stopping = true;
  WaitForClips();
}

void SdlAudio::WaitForClips() {
  if (_maker.joinable()) _maker.join();
}

void SdlAudio::MakeSounds(std::vector<SoundRecipe> recipes) {
  for (const SoundRecipe& recipe : recipes) {
    if (_stopping) return;
    // Made outside the lock, so the device's thread is held up just for the hand-over.
    std::vector<std::int16_t> samples = Synthesize(recipe, Mixer::SAMPLE_RATE);
    const Held held(_device);
    _mixer.SetSamples(recipe.name, std::move(samples));
  }
}

void SdlAudio::Play(const Engine::AudioPlay& play) {
  const Held held(_device);
  _mixer.Play(play);
}

void SdlAudio::Stop(Engine::AudioSourceId source) {
  const Held held(_device);
  _mixer.Stop(source);
}

void SdlAudio::SetMix(Engine::AudioSourceId source, float volume, bool muted) {
  const Held held(_device);
  _mixer.SetMix(source, volume, muted);
}

}  // namespace Frontend
