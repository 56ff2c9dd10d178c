/*
 * Plays the engine's sounds through SDL_mixer, from samples that a worker thread synthesizes. A
 * play either starts at once on a finished chunk or is parked in `_waiting`, from where the worker
 * starts it when its chunk is made. Both threads change the channels and sounds under `_lock`. The
 * mixer's callback only sets an atomic flag, so it never waits for that lock.
 */
#include "frontend/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/log/Log.h"
#include "frontend/sdl/SdlError.h"
#include "frontend/sound/Synthesizer.h"

namespace Frontend {

namespace {
constexpr int STEREO = 2;
constexpr int BUFFER_FRAMES = 1024;

// Rounded down, so the limited channels never add up to more than full scale.
int MixerVolume(float level) {
  // The small addition keeps a product that float rounding left just under a whole number from
  // losing a step: 63.9999 still gives 64, while 0.3 * 128 = 38.4 gives 38.
  return static_cast<int>(std::floor(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME + 1e-3f));
}
bool Sounding(int channel) { return Mix_Playing(channel) != 0; }
}  // namespace

// The device plays exactly the synthesizer's format (SDL converts for the hardware), so chunks need no conversion.
SdlAudio::Device::Device(int channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw SdlError("cannot start the sound");
  if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, STEREO, BUFFER_FRAMES, nullptr, 0) != 0) {
    // The message is taken before the shutdown call, which could replace it. A throwing
    // constructor gets no destructor call, so the audio part is stopped here.
    const std::runtime_error error = SdlError("cannot open the sound device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw error;
  }
  Mix_AllocateChannels(channels);
}

SdlAudio::Device::~Device() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::SdlAudio(const std::vector<SoundRecipe>& recipes) {
  for (const SoundRecipe& recipe : recipes) {
    _sounds[recipe.name].music = recipe.music.has_value();
    Engine::AudioClips::Register({recipe.name, recipe.length});
  }
  // The worker starts after the map has all its entries, because it looks them up without checking
  // the result. The thread gets its own copy of the recipes, so the caller's vector need not
  // outlive this call.
  _maker = std::thread(&SdlAudio::MakeSounds, this, recipes);
  Mix_ChannelFinished([](int) { _channelEnded = true; });
  Engine::Audio::SetBackend(this);
}

SdlAudio::~SdlAudio() {
  if (&Engine::Audio::backend() == this) Engine::Audio::SetBackend(nullptr);
  // The flag is looked at between recipes, so the join waits for at most the sound being made.
  // Joining before the halt below means the worker cannot start another play after it.
  _stopping = true;
  WaitForClips();
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
}

void SdlAudio::Update() {
  // Reading and clearing in one step means an end that arrives just afterwards is kept for the
  // next call.
  if (!_channelEnded.exchange(false)) return;
  const std::lock_guard held(_lock);
  ApplyLimit();
}

void SdlAudio::WaitForClips() {
  if (_maker.joinable()) _maker.join();
}

void SdlAudio::MakeSounds(std::vector<SoundRecipe> recipes) {
  for (const SoundRecipe& recipe : recipes) {
    if (_stopping) return;
    // Synthesis runs outside the lock, so Play, Stop and SetMix are not held up by it.
    std::vector<std::int16_t> samples = Synthesize(recipe, SAMPLE_RATE);
    const std::lock_guard held(_lock);
    Sound& sound = _sounds.find(recipe.name)->second;
    sound.samples = std::move(samples);
    // The chunk points into the vector without copying, so the samples are moved into place first
    // and must not be resized while the chunk exists.
    sound.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                        static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t))));
    if (!sound.chunk) {
      sound.failed = true;
      // The plays taken here are discarded, since this sound will not be made later.
      _waiting.Take(recipe.name);
      Engine::Log::Error("cannot prepare the sound '" + recipe.name + "': " + Mix_GetError());
      continue;
    }
    // The chunk is set and the waiting plays are taken under one hold of the lock. A concurrent
    // Play therefore either was parked before this or finds the chunk; none is left behind.
    for (const Engine::AudioPlay& play : _waiting.Take(recipe.name)) Start(play, sound);
  }
}

void SdlAudio::Play(const Engine::AudioPlay& play) {
  const std::lock_guard held(_lock);
  const auto found = _sounds.find(play.clip.name);
  if (found == _sounds.end() || found->second.failed) {
    if (_unknown.insert(play.clip.name).second) Engine::Log::Error("no sound is made for clip '" + play.clip.name + "'");
    return;
  }
  // A new play on the Clip channel cuts off the source's current one at once, even if the new
  // sound still has to wait for the worker.
  if (play.channel == Engine::AudioChannel::Clip) {
    for (int channel : _channels.ChannelsOf(play.source, Engine::AudioChannel::Clip)) Mix_HaltChannel(channel);
  }
  if (found->second.chunk) {
    if (play.channel == Engine::AudioChannel::Clip) _waiting.DropClipOf(play.source);
    Start(play, found->second);
  } else {
    _waiting.Add(play);
  }
}

void SdlAudio::Start(const Engine::AudioPlay& play, const Sound& sound) {
  const int channel = _channels.Assign(play, sound.music, Sounding);
  // A muted play still takes a channel and runs at level 0, so SetMix can make it heard midway.
  _channels.SetLevel(channel, play.muted ? 0 : play.volume);
  Mix_Volume(channel, 0);  // until the limit sets it
  if (Mix_PlayChannel(channel, sound.chunk.get(), play.loop ? -1 : 0) < 0) {
    Engine::Log::Error("cannot play the sound '" + play.clip.name + "': " + Mix_GetError());
  }
  ApplyLimit();
}

void SdlAudio::ApplyLimit() {
  const float gain = _channels.Limit(Sounding);
  for (int channel = 0; channel < _channels.count(); ++channel) {
    // A level of 0.8 under a gain of 0.5 gives 0.4, which is mixer volume 51 of 128.
    Mix_Volume(channel, MixerVolume(_channels.level(channel) * gain));
  }
}

void SdlAudio::Stop(Engine::AudioSourceId source) {
  const std::lock_guard held(_lock);
  _waiting.Stop(source);
  // Halting a playing channel fires the finished callback, so the other channels get their share
  // back at the next Update, not here.
  for (int channel : _channels.ChannelsOf(source)) Mix_HaltChannel(channel);
}

void SdlAudio::SetMix(Engine::AudioSourceId source, float volume, bool muted) {
  const std::lock_guard held(_lock);
  _waiting.SetMix(source, volume, muted);
  for (int channel : _channels.ChannelsOf(source)) {
    // The source's volume is scaled by each channel's own factor: 0.5 with a scale of 0.4 gives a
    // level of 0.2.
    _channels.SetLevel(channel, muted ? 0 : volume * _channels.volumeScale(channel));
  }
  ApplyLimit();
}

}  // namespace Frontend
