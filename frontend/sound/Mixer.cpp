/*
 * Turns plays into voices that step through shared sample buffers, and sums them block by block
 * into 16-bit stereo. Play, Stop and SetMix set where a voice's gain should go; MixVoice moves it
 * there frame by frame during Render, which also removes the voices that have finished. A voice
 * whose sound is still empty keeps its place without advancing, until SetSamples fills the Sound
 * it points to.
 */
#include "frontend/sound/Mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log/Log.h"

namespace Frontend {

namespace {
constexpr float FULL_SCALE = 32767;

// The change per frame that covers the whole range from 0 to 1 in that time: 0.01 s gives 1/441. A
// glide from 0.5 to 0 therefore takes half as long.
float GainStep(float seconds) { return 1 / (seconds * static_cast<float>(Mixer::SAMPLE_RATE)); }

std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * FULL_SCALE));
}
}  // namespace

Mixer::Mixer(const std::vector<SoundRecipe>& recipes) {
  // Voices keep pointers to these entries. A map does not move its elements, and later calls fill
  // entries but add none.
  for (const SoundRecipe& recipe : recipes) _sounds[recipe.name].music = recipe.music.has_value();
  _voices.reserve(2 * EFFECT_VOICES + 4);  // effects, those gliding out, and music
}

void Mixer::SetSamples(std::string_view name, std::vector<std::int16_t> samples) {
  const auto found = _sounds.find(name);
  if (found != _sounds.end()) found->second.samples = std::move(samples);
}

void Mixer::Play(const Engine::AudioPlay& play) {
  const auto found = _sounds.find(play.clip.name);
  if (found == _sounds.end()) {
    if (_unknown.insert(play.clip.name).second) {
      Engine::Log::Error("no sound is made for clip '" + play.clip.name + "'");
    }
    return;
  }
  const Sound& sound = found->second;
  Voice voice;
  voice.source = play.source;
  voice.channel = play.channel;
  voice.sound = &sound;
  voice.loop = play.loop;
  voice.volumeScale = play.volumeScale;
  voice.target = voice.gain = play.muted ? 0 : std::clamp(play.volume, 0.0f, 1.0f);
  // A pan turns down the far side and leaves the near one: 0.5 gives left 0.5 and right 1.
  voice.left = 1 - std::max(0.0f, play.pan);
  voice.right = 1 + std::min(0.0f, play.pan);
  voice.order = ++_plays;

  // A source's clip replaces its clip; its music replaces its music, cross-fading from what already sounds.
  for (Voice& other : _voices) {
    if (other.source != play.source || other.ending) continue;
    const bool clips = play.channel == Engine::AudioChannel::Clip && other.channel == Engine::AudioChannel::Clip;
    const bool music = play.channel == Engine::AudioChannel::OneShot &&
                       other.channel == Engine::AudioChannel::OneShot && sound.music && other.sound->music;
    if (!clips && !music) continue;
    // An earlier voice without samples has nothing to fade from, so the new music then starts at
    // its full mix.
    if (sound.music && !other.sound->samples.empty()) {
      End(other, CROSSFADE_SECONDS);
      voice.gain = 0;
      GlideTo(voice, voice.target, CROSSFADE_SECONDS);
    } else {
      End(other, GLIDE_SECONDS);
    }
  }
  // Done before the new voice is added, so that it is not counted: of 32 effects one is ended,
  // leaving 31 and the new one.
  if (!sound.music) GiveWayToANewEffect();
  _voices.push_back(voice);
}

void Mixer::GiveWayToANewEffect() {
  Voice* oldest = nullptr;
  int sounding = 0;
  for (Voice& voice : _voices) {
    if (voice.ending || voice.sound->music) continue;
    ++sounding;
    if (!oldest || voice.order < oldest->order) oldest = &voice;
  }
  if (sounding >= EFFECT_VOICES) End(*oldest, GLIDE_SECONDS);
}

void Mixer::Stop(Engine::AudioSourceId source) {
  for (Voice& voice : _voices) {
    if (voice.source == source && !voice.ending) End(voice, GLIDE_SECONDS);
  }
}

void Mixer::SetMix(Engine::AudioSourceId source, float volume, bool muted) {
  for (Voice& voice : _voices) {
    if (voice.source != source || voice.ending) continue;
    const float target = muted ? 0 : std::clamp(volume * voice.volumeScale, 0.0f, 1.0f);
    GlideTo(voice, target, GLIDE_SECONDS);
    if (voice.sound->samples.empty()) voice.gain = target;  // not heard yet: it starts at its mix
  }
}

void Mixer::GlideTo(Voice& voice, float target, float seconds) const {
  voice.target = target;
  voice.step = GainStep(seconds);
}

void Mixer::End(Voice& voice, float seconds) const {
  voice.ending = true;
  if (voice.sound->samples.empty()) voice.gain = 0;  // never heard: it goes at once
  GlideTo(voice, 0, seconds);
}

bool Mixer::MixVoice(Voice& voice, float* mix, std::size_t frames) const {
  const std::vector<std::int16_t>& samples = voice.sound->samples;
  if (samples.empty()) return !voice.ending;  // waits for its sound
  const std::size_t length = samples.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    if (voice.gain < voice.target) {
      voice.gain = std::min(voice.target, voice.gain + voice.step);
    } else if (voice.gain > voice.target) {
      voice.gain = std::max(voice.target, voice.gain - voice.step);
    }
    // An ending voice leaves at gain 0, but a muted one goes on advancing unheard, so once unmuted
    // it is heard where it would have been.
    if (voice.ending && voice.gain <= 0) return false;
    if (voice.frame >= length) {
      // A lone sample makes no whole frame; looping over it would read past the end.
      if (!voice.loop || length == 0) return false;
      voice.frame = 0;
    }
    mix[2 * i] += static_cast<float>(samples[2 * voice.frame]) / FULL_SCALE * voice.gain * voice.left;
    mix[2 * i + 1] += static_cast<float>(samples[2 * voice.frame + 1]) / FULL_SCALE * voice.gain * voice.right;
    ++voice.frame;
  }
  return true;
}

void Mixer::Render(std::int16_t* out, std::size_t frames) {
  std::array<float, 2 * BLOCK> music{}, effects{};
  while (frames > 0) {
    const std::size_t block = std::min(frames, BLOCK);
    std::fill_n(music.begin(), 2 * block, 0.0f);
    std::fill_n(effects.begin(), 2 * block, 0.0f);
    for (std::size_t i = 0; i < _voices.size();) {
      Voice& voice = _voices[i];
      if (MixVoice(voice, voice.sound->music ? music.data() : effects.data(), block)) {
        ++i;
      } else {
        // The index stays where it is, so the voice moved here is mixed next.
        voice = _voices.back();  // its place goes to the last voice: no allocation, on the device's thread too
        _voices.pop_back();
      }
    }
    for (std::size_t i = 0; i < block; ++i) {
      float left = effects[2 * i], right = effects[2 * i + 1];
      // Both limiters run for every frame, silent ones too, because each gives back an earlier
      // frame; stopping them would leave the last 63 inside. Effects pass through both, so they
      // come out 63 frames behind the music.
      _effectsLimiter.Process(left, right);
      left += music[2 * i];
      right += music[2 * i + 1];
      _outputLimiter.Process(left, right);
      out[2 * i] = ToSample(left);
      out[2 * i + 1] = ToSample(right);
    }
    out += 2 * block;
    frames -= block;
  }
}

}  // namespace Frontend
