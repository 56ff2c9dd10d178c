#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "frontend/sound/Limiter.h"
#include "frontend/sound/SoundRecipe.h"

namespace Frontend {

// Mixes what the audio sources play into one 16-bit stereo stream, as the player hears it. Music and effects are
// mixed apart: the effects together through a limiter whose ceiling leaves room for the loudest music, so a crowd
// of blows is held back while the music keeps its level whatever plays beside it; then the sum through a limiter
// under full scale, which music within MUSIC_ROOM never reaches. No sample comes out at full scale.
//
// Each play is a voice at the volume its source gives it (0 while muted), heard at its pan. A change of volume, a
// mute, a stop or a voice giving way glides over GLIDE_SECONDS, so none clicks. A piece of music played on a source
// whose earlier music still sounds cross-fades from it over CROSSFADE_SECONDS. A play whose sound has no samples
// yet waits and starts from its beginning when they come, with the mix its source has by then. Up to
// EFFECT_VOICES effects sound at once, the oldest giving way to a new one.
//
// Not thread-safe: the owner serialises every call (SdlAudio holds its device's lock).
class Mixer final : public Engine::AudioBackend {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int EFFECT_VOICES = 32;
  static constexpr float EFFECTS_CEILING = 0.44f;  // -7.1 dBFS, all effects together
  static constexpr float OUTPUT_CEILING = 0.944f;  // -0.5 dBFS
  // The loudest a piece of music may peak so that, beside effects at their ceiling, the sum stays under the
  // output's ceiling (-6 dBFS).
  static constexpr float MUSIC_ROOM = OUTPUT_CEILING - EFFECTS_CEILING;
  static constexpr float GLIDE_SECONDS = 0.01f;
  static constexpr float CROSSFADE_SECONDS = 0.5f;
  static constexpr float RELEASE_SECONDS = 0.08f;  // of both limiters

  // The sounds it can play, by the recipes' names, each without samples until SetSamples gives them.
  explicit Mixer(const std::vector<SoundRecipe>& recipes);

  // The samples of a sound the mixer knows, 16-bit stereo interleaved as Synthesize makes them; the plays that
  // waited for them start.
  void SetSamples(std::string_view name, std::vector<std::int16_t> samples);
  // A play of a clip the mixer does not know is not heard; its name is logged once.
  void Play(const Engine::AudioPlay& play) override;
  void Stop(Engine::AudioSourceId source) override;
  void SetMix(Engine::AudioSourceId source, float volume, bool muted) override;

  // Mixes the next `frames` frames into `out`, left and right interleaved.
  void Render(std::int16_t* out, std::size_t frames);
  // The plays that sound or wait, those gliding out included.
  std::size_t voices() const { return _voices.size(); }

 private:
  struct Sound {
    std::vector<std::int16_t> samples;  // empty until made
    bool music = false;
  };
  struct Voice {
    Engine::AudioSourceId source = 0;
    Engine::AudioChannel channel = Engine::AudioChannel::OneShot;
    const Sound* sound = nullptr;
    std::size_t frame = 0;  // the next frame of the sound
    bool loop = false;
    float volumeScale = 1;
    float gain = 0;       // now
    float target = 0;     // where it glides
    float step = 0;       // the gain's change a frame while it glides
    bool ending = false;  // goes once its gain is 0
    float left = 1, right = 1;
    std::uint64_t order = 0;  // the order plays began in
  };
  static constexpr std::size_t BLOCK = 256;  // frames mixed at a time

  void GlideTo(Voice& voice, float target, float seconds) const;
  void End(Voice& voice, float seconds) const;
  // Makes room for one more effect: the oldest of EFFECT_VOICES effects that still sound glides out.
  void GiveWayToANewEffect();
  // Adds the voice's next `frames` frames into `mix` (left and right); false once it has ended.
  bool MixVoice(Voice& voice, float* mix, std::size_t frames) const;

  std::map<std::string, Sound, std::less<>> _sounds;
  std::set<std::string, std::less<>> _unknown;  // clips already logged as missing
  std::vector<Voice> _voices;
  std::uint64_t _plays = 0;
  Limiter _effectsLimiter{EFFECTS_CEILING, RELEASE_SECONDS, SAMPLE_RATE};
  Limiter _outputLimiter{OUTPUT_CEILING, RELEASE_SECONDS, SAMPLE_RATE};
};

}  // namespace Frontend
