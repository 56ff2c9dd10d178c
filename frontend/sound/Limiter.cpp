#include "frontend/sound/Limiter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Frontend {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : _ceiling(ceiling), _release(1 - std::exp(-1 / (releaseSeconds * static_cast<float>(sampleRate)))) {
  if (!(ceiling > 0) || !(releaseSeconds > 0) || sampleRate <= 0) {
    throw std::invalid_argument("a limiter needs a ceiling, a release time and a sample rate above 0");
  }
  _needed.fill(1);
  _held.fill(1);
}

// The gain a frame comes out with is the mean of the released gains of the LOOKAHEAD frames from it on; each of
// them is at most the least gain needed by the LOOKAHEAD frames up to it, the frame among them. So the gain is at
// most what the frame needs, and it changes in steps of a LOOKAHEAD-th.
void Limiter::Process(float& left, float& right) {
  const float peak = std::max(std::abs(left), std::abs(right));
  const float needed = peak > _ceiling ? _ceiling / peak : 1.0f;
  _needed[static_cast<std::size_t>(_next)] = needed;
  if (needed <= _lowest) {
    _lowest = needed;
    _lowestAge = 0;
  } else if (++_lowestAge == RING) {  // the least has left the window: find the least of those in it
    _lowest = 1;
    _lowestAge = 0;
    for (int age = 0; age < RING; ++age) {
      const float value = _needed[static_cast<std::size_t>((_next - age + RING) % RING)];
      if (value < _lowest) {
        _lowest = value;
        _lowestAge = age;
      }
    }
  }
  _hold = std::min(_lowest, _hold + (1 - _hold) * _release);
  _heldSum += _hold - _held[static_cast<std::size_t>(_next)];
  _held[static_cast<std::size_t>(_next)] = _hold;
  _gain = std::min(1.0f, static_cast<float>(_heldSum / RING));

  const auto in = static_cast<std::size_t>(2 * _next);
  _next = (_next + 1) % RING;
  const auto out = static_cast<std::size_t>(2 * _next);  // the oldest frame held
  _delayed[in] = left;
  _delayed[in + 1] = right;
  left = std::clamp(_delayed[out] * _gain, -_ceiling, _ceiling);
  right = std::clamp(_delayed[out + 1] * _gain, -_ceiling, _ceiling);
}

}  // namespace Frontend
