#pragma once
#include <optional>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/time/Clock.h"

namespace Engine {

// A place sounds come from, with its own volume and mute. It takes any number of overlapping one-shot effects
// and one clip of its own (music). Muting changes only what is heard: plays go on as if heard, so the game's
// logic is the same with sound off. Sound runs in real time, also while the game's time scale is 0. A source whose
// object is hidden plays nothing, and hiding it stops what it plays.
class AudioSource : public Component {
 public:
  AudioSourceId id() const { return _id; }
  bool mute() const { return _mute; }
  void SetMute(bool mute);
  float volume() const { return _volume; }
  // Clamped to 0…1; NaN throws std::invalid_argument.
  void SetVolume(float volume);

  // Plays the clip once over whatever the source plays, at the source's volume × volumeScale (a negative or NaN
  // scale throws std::invalid_argument), heard at `pan`: -1 left to 1 right, clamped (NaN is the middle).
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1, float pan = 0);
  // Makes the clip the source's own and plays it from its beginning, once or looping.
  void Play(const AudioClip& clip, bool loop = false);
  // Cuts everything the source plays.
  void Stop();

  // The source's own clip, as last given to `Play`.
  const std::optional<AudioClip>& clip() const { return _clip; }
  bool loop() const { return _loop; }
  // Whether the source's own clip plays: until `Stop`, or until a clip that does not loop has run its length.
  bool isPlaying() const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  AudioPlay MakePlay(AudioChannel channel, const AudioClip& clip, float volumeScale, bool loop, float pan) const;

  static inline AudioSourceId _nextId = 1;
  AudioSourceId _id = _nextId++;
  bool _mute = false;
  float _volume = 1;
  std::optional<AudioClip> _clip;
  bool _loop = false;
  bool _playing = false;
  Ticks _startedAt = 0;  // real time the clip began
};

}  // namespace Engine
