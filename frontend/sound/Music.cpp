#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "frontend/sound/Synthesizer.h"

namespace Frontend {

namespace {
constexpr std::array<int, 7> MAJOR{0, 2, 4, 5, 7, 9, 11}, MINOR{0, 2, 3, 5, 7, 8, 10};
// The chords of each bar, as scale degrees: I V vi IV in major, i VI III VII in minor.
constexpr std::array<int, 4> MAJOR_CHORDS{0, 4, 5, 3}, MINOR_CHORDS{0, 5, 2, 6};
constexpr int EIGHTHS_PER_BAR = 8, BARS_PER_PHRASE = 4;
// Which of the two phrases each phrase of a four-phrase round plays: A A B A.
constexpr std::array<int, 4> FORM{0, 0, 1, 0};
// A little width: the chord's notes spread from left to right, the melody and the hats a little aside; the bass,
// kick and snare in the middle.
constexpr std::array<float, 3> CHORD_PANS{-0.35f, 0.0f, 0.35f};
constexpr float MELODY_PAN = 0.2f, HATS_PAN = -0.3f;

// Note 69 is 440 Hz and twelve notes double the pitch, so 57 gives 220 Hz.
float Hz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// A linear congruential generator, so the results depend on the seed and on the order of the
// draws. The low 8 bits are dropped because they repeat after short periods.
struct Dice {
  std::uint32_t state;
  std::uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  bool Chance(float p) { return static_cast<float>(Next() % 1000) < p * 1000; }
  // Both ends are included: Pick(-2, 2) takes the remainder by 5, 0 to 4, and shifts it down by 2.
  int Pick(int lowest, int highest) { return lowest + static_cast<int>(Next() % static_cast<std::uint32_t>(highest - lowest + 1)); }
};

// A phrase: a scale step for each eighth of its bars, or none for a rest.
using Phrase = std::array<std::optional<int>, EIGHTHS_PER_BAR * BARS_PER_PHRASE>;

// Walks up or down by at most two steps per note, within 0 to 9. Slots off the beat rest more
// often (55%) than those on it (25%), and a rest leaves the walk where it was.
Phrase MakePhrase(Dice& dice, const std::array<int, 4>& chords) {
  Phrase phrase;
  int step = chords[0];
  for (std::size_t slot = 0; slot < phrase.size(); ++slot) {
    const bool barStart = slot % EIGHTHS_PER_BAR == 0;
    if (!barStart && dice.Chance(slot % 2 == 1 ? 0.55f : 0.25f)) continue;
    // Also drawn at a bar's start, where the result is replaced; skipping it there would shift
    // every later draw and change the melodies.
    step = std::clamp(step + dice.Pick(-2, 2), 0, 9);
    // A bar begins on a note of its chord.
    if (barStart) step = chords[slot / EIGHTHS_PER_BAR] + 2 * dice.Pick(0, 1);
    phrase[slot] = step;
  }
  return phrase;
}

struct Composer {
  Composer(const MusicStyle& musicStyle, float seconds) : style(musicStyle), length(seconds) {}

  const MusicStyle& style;
  float length;
  // Members are initialised in declaration order, so `style` must stand before `beat`, and `beat`
  // before `bar`. Tempo 100 gives a beat of 0.6 s and a bar of 2.4 s.
  float beat = 60 / style.tempo;
  float bar = 4 * beat;
  const std::array<int, 7>& scale = style.minor ? MINOR : MAJOR;
  const std::array<int, 4>& chords = style.minor ? MINOR_CHORDS : MAJOR_CHORDS;
  std::vector<Tone> tones;

  int Note(int step) const {
    const int octave = step >= 0 ? step / 7 : (step - 6) / 7;
    return style.root + 12 * octave + scale[static_cast<std::size_t>(step - 7 * octave)];
  }
  // Adds a tone unless it starts after the end; tones of the last bar are faded out.
  void Add(Wave wave, float from, float to, float start, float seconds, float volume, Envelope envelope,
           float pan = 0) {
    if (start >= length) return;
    const float fade = std::clamp((length - start) / bar, 0.0f, 1.0f);
    tones.push_back({wave, from, to, start, std::min(seconds, length - start), volume * fade, envelope, pan});
  }
  void Add(Wave wave, int note, float start, float seconds, float volume, Envelope envelope, float pan = 0) {
    Add(wave, Hz(note), Hz(note), start, seconds, volume, envelope, pan);
  }

  void Chords(int barIndex, float at) {
    const int degree = chords[static_cast<std::size_t>(barIndex % 4)];
    for (int third = 0; third < 3; ++third) {
      Add(Wave::Triangle, Note(degree + 2 * third), at, bar, 0.06f, Envelope::Hold,
          CHORD_PANS[static_cast<std::size_t>(third)]);
    }
    const int beats = style.drums ? 4 : 2;
    for (int b = 0; b < beats; ++b) {
      const float step = bar / static_cast<float>(beats);
      Add(Wave::Triangle, Note(degree) - 12, at + step * static_cast<float>(b), step * 0.9f, 0.28f, Envelope::Pluck);
    }
  }

  void Melody(const Phrase& phrase, int barInPhrase, float at) {
    const float eighth = beat / 2;
    const Wave wave = style.drums ? Wave::Square : Wave::Triangle;
    const float volume = style.drums ? 0.07f : 0.2f;
    for (int slot = 0; slot < EIGHTHS_PER_BAR; ++slot) {
      const auto& step = phrase[static_cast<std::size_t>(barInPhrase * EIGHTHS_PER_BAR + slot)];
      if (!step) continue;
      Add(wave, Note(*step) + 12, at + eighth * static_cast<float>(slot), eighth * 1.8f, volume, Envelope::Pluck,
          MELODY_PAN);
    }
  }

  void Drums(float at) {
    for (int b = 0; b < 4; ++b) {
      const float t = at + beat * static_cast<float>(b);
      if (b % 2 == 0) {
        Add(Wave::Sine, 150, 45, t, 0.18f, 0.55f, Envelope::Pluck);
      } else {
        Add(Wave::Noise, 1000, 1000, t, 0.12f, 0.2f, Envelope::Pluck);
        Add(Wave::Triangle, 190, 150, t, 0.1f, 0.15f, Envelope::Pluck);
      }
      for (int half = 0; half < 2; ++half) {
        Add(Wave::Noise, 1000, 1000, t + beat / 2 * static_cast<float>(half), 0.03f, 0.05f, Envelope::Pluck, HATS_PAN);
      }
    }
  }
};
}  // namespace

std::vector<Tone> ComposeMusic(const MusicStyle& style, float length) {
  Composer composer{style, length};
  // The multiplication puts neighbouring seeds far apart in the generator's range.
  Dice dice{style.seed * 2654435761u + 1};
  const std::array<Phrase, 2> phrases{MakePhrase(dice, composer.chords), MakePhrase(dice, composer.chords)};
  for (int barIndex = 0; static_cast<float>(barIndex) * composer.bar < length; ++barIndex) {
    const float at = static_cast<float>(barIndex) * composer.bar;
    const int phraseIndex = barIndex / BARS_PER_PHRASE;
    composer.Chords(barIndex, at);
    composer.Melody(phrases[static_cast<std::size_t>(FORM[static_cast<std::size_t>(phraseIndex % 4)])],
                    barIndex % BARS_PER_PHRASE, at);
    if (style.drums) composer.Drums(at);
  }
  // A member is not moved implicitly on return, so without the move the whole list would be
  // copied.
  return std::move(composer.tones);
}

}  // namespace Frontend
