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

// The largest difference between two sounds over the frames both have, in dB of full scale.
inline double DifferenceDb(const Stereo& a, const Stereo& b) {
  int largest = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    largest = std::max(largest, std::abs(static_cast<int>(a[i]) - b[i]));
  }
  return Db(largest / 32767.0);
}

}  // namespace Frontend::Testing
