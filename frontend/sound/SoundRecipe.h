#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Frontend {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Envelope {
  Pluck,  // a short rise, then it dies away
  Hold,   // a short rise, steady, a short fall at the end (horns, chords)
};

// One voice of a sound: a wave gliding from one pitch to another over its stretch of the sound.
struct Tone {
  Wave wave = Wave::Sine;
  float from = 440;     // Hz at its start
  float to = 440;       // Hz at its end (a glide in between)
  float start = 0;      // seconds into the sound
  float length = 0;     // seconds; 0 runs to the sound's end
  float volume = 0.5f;  // 0 to 1, against the sound's other tones
  Envelope envelope = Envelope::Pluck;
  float pan = 0;  // -1 left, 0 in the middle, 1 right
};

// A piece of music made up at start from a few rules: chords of the mode's usual progression, a bass, a melody
// of two phrases in the pattern A A B A, and drums when asked for.
struct MusicStyle {
  float tempo = 100;         // beats per minute, four to a bar
  int root = 57;             // MIDI note of the key's root (57 is A3)
  bool minor = false;
  bool drums = false;
  std::uint32_t seed = 1;    // picks the melody; the same seed makes the same piece
};

// How one named clip sounds: its tones, or music, brought to its level.
struct SoundRecipe {
  std::string name;
  float length = 0;   // seconds
  float level = -12;  // its peak, in dB of full scale: how loud it is heard at full volume
  std::vector<Tone> tones;
  std::optional<MusicStyle> music;
};

}  // namespace Frontend
