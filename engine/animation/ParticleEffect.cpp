/*
 * Tracks a particle effect by its start on the scaled clock; no per-frame update is needed, since
 * isPlaying and playTime compare that start with the present time.
 */
#include "engine/animation/ParticleEffect.h"

#include <cmath>
#include <stdexcept>

#include "engine/time/Time.h"

namespace Engine {

namespace {
Ticks CheckedDuration(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    throw std::invalid_argument("a particle effect's duration must be 0 or more");
  }
  return FloatSecondsToTicks(seconds);
}
}  // namespace

ParticleEffect::ParticleEffect(ParticleSettings settings)
    : _settings(settings), _durationTicks(CheckedDuration(settings.duration)) {}

void ParticleEffect::Play() {
  if (!isActiveAndEnabled()) return;
  _playing = true;
  _startedAt = Time::scaledTicks();
  ++_playCount;
}

bool ParticleEffect::isPlaying() const {
  // The flag stays set after a play runs out; the elapsed time decides. A duration of 0 is counted
  // by Play but never reports as playing.
  return _playing && (_settings.loop || Time::scaledTicks() - _startedAt < _durationTicks);
}

float ParticleEffect::playTime() const { return static_cast<float>(TicksToSeconds(Time::scaledTicks() - _startedAt)); }

}  // namespace Engine
