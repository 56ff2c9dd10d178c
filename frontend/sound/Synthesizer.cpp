/*
 * Renders a recipe to 16-bit stereo: its tones, given or composed, are summed as floats into one
 * buffer, which is then scaled so that its largest sample meets the recipe's level. Because of
 * that last step, tone volumes count only against each other. The noise seed comes from the clip's
 * name and the tone's place in the list, and nothing is kept between calls.
 */
#include "frontend/sound/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Frontend {

namespace {
constexpr double TAU = 2 * std::numbers::pi;
constexpr float ATTACK_SECONDS = 0.004f, HOLD_EDGE_SECONDS = 0.03f;

// A small deterministic generator for noise; the engine's shared generator is left alone, so a seeded game
// draws the same numbers with sound on or off.
struct Noise {
  // Must not be 0: shifts and XORs would leave it at 0 for good. AddTone sets the lowest bit for
  // this reason.
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

float WaveAt(Wave wave, double phase, Noise& noise) {
  // Phase counts whole turns, so only its fraction places the sample within the wave.
  const double t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(TAU * t));
    case Wave::Triangle:
      return static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t);
    case Wave::Square:
      return t < 0.5 ? 0.8f : -0.8f;
    case Wave::Saw:
      return static_cast<float>(2 * t - 1) * 0.8f;
    case Wave::Noise:
      return noise.Next();
  }
  return 0;
}

float EnvelopeAt(const Tone& tone, float t, float length) {
  // Capped at a quarter of the tone, so even a very short one has room to fall and `length -
  // attack` stays above 0.
  const float attack = std::min(ATTACK_SECONDS, length / 4);
  if (t < attack) return t / attack;
  if (tone.envelope == Envelope::Hold) {
    const float edge = std::min(HOLD_EDGE_SECONDS, length / 4);
    return t > length - edge ? (length - t) / edge : 1.0f;
  }
  // Squared, so half way through the fall the tone is at a quarter of its height.
  const float fall = 1 - (t - attack) / (length - attack);
  return fall * fall;
}

// Adds the tone into `mix`, left and right interleaved.
void AddTone(const Tone& tone, float clipLength, int sampleRate, std::uint32_t noiseSeed, std::vector<float>& mix) {
  const float length = tone.length > 0 ? tone.length : clipLength - tone.start;
  if (length <= 0) return;
  const auto first = static_cast<std::size_t>(tone.start * static_cast<float>(sampleRate));
  const auto count = static_cast<std::size_t>(length * static_cast<float>(sampleRate));
  Noise noise{noiseSeed | 1};
  // The pitch glides by the same factor every sample, from `from` to `to` over the tone's length.
  const double glide = std::pow(static_cast<double>(tone.to) / tone.from, 1.0 / static_cast<double>(count));
  double hz = tone.from, phase = 0;
  // Pan only lowers the far side: 0 leaves both at full volume, 0.5 halves the left and keeps the
  // right.
  const float left = tone.volume * (1 - std::max(0.0f, tone.pan));
  const float right = tone.volume * (1 + std::min(0.0f, tone.pan));
  // The second test cuts off a tone that runs past the clip's end, or starts after it.
  for (std::size_t i = 0; i < count && 2 * (first + i) < mix.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    // Added up sample by sample, so the wave stays unbroken while the pitch glides.
    phase += hz / sampleRate;
    hz *= glide;
    const float value = WaveAt(tone.wave, phase, noise) * EnvelopeAt(tone, t, length);
    mix[2 * (first + i)] += value * left;
    mix[2 * (first + i) + 1] += value * right;
  }
}

// FNV-1a, written out so that a name gives the same seed with every standard library; the cast
// does the same for compilers whose char is signed.
std::uint32_t HashName(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}
}  // namespace

std::vector<std::int16_t> Synthesize(const SoundRecipe& recipe, int sampleRate) {
  const auto frames = static_cast<std::size_t>(std::llround(recipe.length * static_cast<float>(sampleRate)));
  std::vector<float> mix(2 * frames, 0.0f);
  const std::vector<Tone> tones = recipe.music ? ComposeMusic(*recipe.music, recipe.length) : recipe.tones;
  std::uint32_t seed = HashName(recipe.name);
  for (const Tone& tone : tones) AddTone(tone, recipe.length, sampleRate, seed++, mix);
  float peak = 0;
  for (float sample : mix) peak = std::max(peak, std::abs(sample));
  // At -20 dB the target is 0.1, so a mix that peaks at 0.5 gets a gain of 0.2. A silent mix gets
  // 0 instead of a division by zero.
  const float gain = peak > 0 ? std::pow(10.0f, recipe.level / 20) / peak : 0.0f;
  std::vector<std::int16_t> samples;
  samples.reserve(mix.size());
  for (float sample : mix) {
    samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample * gain, -1.0f, 1.0f) * 32767)));
  }
  return samples;
}

}  // namespace Frontend
