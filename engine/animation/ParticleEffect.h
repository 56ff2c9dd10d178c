#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/time/Clock.h"

namespace Engine {

// What a particle effect is: how long one play lasts and what the front end draws for it.
struct ParticleSettings {
  float duration = 1;                 // seconds of scaled time one play lasts, unless it loops; 0 or more
  bool loop = false;                  // plays until stopped
  std::uint32_t colour = 0xFFFFFFFF;  // 0xRRGGBBAA
  int count = 12;                     // particles in one play
  float speed = 1;                    // world units per second at which they fly out
  float size = 0.1f;                  // world units
  float lifetime = 0.5f;              // seconds each particle lasts
};

// A burst or stream of particles. The engine keeps only whether and since when it plays; the front end draws the
// particles from the settings, headless runs read `playCount`. An effect plays only while its object is active and
// it is enabled: a play asked for while hidden is ignored, and hiding it stops it.
class ParticleEffect : public Behaviour {
 public:
  // Throws std::invalid_argument for a negative or non-finite duration.
  explicit ParticleEffect(ParticleSettings settings = {});

  const ParticleSettings& settings() const { return _settings; }

  // Starts a play from its beginning, also while one is playing.
  void Play();
  void Stop() { _playing = false; }
  // False once a non-looping play has lasted its duration of scaled time.
  bool isPlaying() const;
  // Seconds of scaled time since the current play began, for drawing it.
  float playTime() const;
  // Plays started since the effect was made.
  int playCount() const { return _playCount; }

 protected:
  void OnDisable() override { Stop(); }

 private:
  ParticleSettings _settings;
  Ticks _durationTicks;
  Ticks _startedAt = 0;  // scaled time of the current play
  bool _playing = false;
  int _playCount = 0;
};

}  // namespace Engine
