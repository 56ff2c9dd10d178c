#pragma once
#include <array>

namespace Frontend {

// Keeps a stereo signal under a ceiling without clipping it: a peak limiter that looks ahead. Each frame's peak
// sets the gain it needs; the gain glides down to it over the look-ahead, so it is there when the frame comes out,
// and back up over the release time once the loud part has passed. A signal that stays under the ceiling comes out
// as it went in, LOOKAHEAD - 1 frames later (1.4 ms at 44.1 kHz).
class Limiter {
 public:
  static constexpr int LOOKAHEAD = 64;

  // The ceiling is a share of full scale, above 0; the release is the time constant of the way back, in seconds.
  Limiter(float ceiling, float releaseSeconds, int sampleRate);

  // Takes the next frame in and gives in its place the frame LOOKAHEAD - 1 before it, limited.
  void Process(float& left, float& right);
  // The gain the last frame out was given: 1 while nothing is limited.
  float gain() const { return _gain; }

 private:
  static constexpr int RING = LOOKAHEAD;

  float _ceiling;
  float _release;                          // the share of the way back to 1 the held gain goes each frame
  std::array<float, 2 * RING> _delayed{};  // the last frames in, left and right
  std::array<float, RING> _needed{};       // the gain each of the last frames needs on its own
  std::array<float, RING> _held{};         // the released gain of each of the last frames
  int _next = 0;                           // ring position of the frame coming in
  float _lowest = 1;                       // the least of `_needed`...
  int _lowestAge = 0;                      // ...which came in this many frames ago
  float _hold = 1;                         // the released gain of the frame that came in last
  double _heldSum = RING;                  // the sum of `_held`, whose mean is the gain
  float _gain = 1;
};

}  // namespace Frontend
