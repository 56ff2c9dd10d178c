#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Frontend::Testing {

// 16-bit stereo, left and right interleaved, as the mixer and SDL's disk driver give it; measured in dB of full
// scale (0 dBFS is 32767), over frames [from, to) of both channels.
using Stereo = std::vector<std::int16_t>;

constexpr double SILENCE_DB = -200;

inline std::size_t Frames(const Stereo& sound) { return sound.size() / 2; }
inline std::size_t FramesOf(double seconds) { return static_cast<std::size_t>(std::lround(seconds * 44100)); }

inline double Db(double ofFullScale) { return ofFullScale > 0 ? 20 * std::log10(ofFullScale) : SILENCE_DB; }

inline double PeakDb(const Stereo& sound, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, Frames(sound));
  int peak = 0;
  for (std::size_t i = 2 * from; i < 2 * to; ++i) peak = std::max(peak, std::abs(static_cast<int>(sound[i])));
  return Db(peak / 32767.0);
}

inline double RmsDb(const Stereo& sound, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, Frames(sound));
  if (to <= from) return SILENCE_DB;
  double sum = 0;
  for (std::size_t i = 2 * from; i < 2 * to; ++i) sum += static_cast<double>(sound[i]) * sound[i];
  return Db(std::sqrt(sum / static_cast<double>(2 * (to - from))) / 32767.0);
}

// The mean of every sample, in dB of full scale: an offset that should not be there.
inline double OffsetDb(const Stereo& sound) {
  double sum = 0;
  for (std::int16_t sample : sound) sum += sample;
  return sound.empty() ? SILENCE_DB : Db(std::abs(sum / static_cast<double>(sound.size())) / 32767.0);
}

// The longest run of frames of digital silence: where it begins and how long it is.
struct Silence {
  std::size_t from = 0, frames = 0;
};
inline Silence LongestSilence(const Stereo& sound) {
  Silence longest, run;
  for (std::size_t frame = 0; frame < Frames(sound); ++frame) {
    if (sound[2 * frame] != 0 || sound[2 * frame + 1] != 0) {
      run = {frame + 1, 0};
      continue;
    }
    if (++run.frames > longest.frames) longest = run;
  }
  return longest;
}

}  // namespace Frontend::Testing
