/*
 * Turns volume, mute and play requests into calls on the current audio backend, and keeps enough
 * state to answer whether the source's own clip still runs. Both play methods build their request
 * through MakePlay, which takes the mix of that moment; later changes of volume or mute go out
 * through SetMix.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

void AudioSource::SetMute(bool mute) {
  if (_mute == mute) return;
  _mute = mute;
  Audio::backend().SetMix(_id, _volume, _mute);
}

void AudioSource::SetVolume(float volume) {
  // Checked before the clamp, since std::clamp would let NaN through.
  if (std::isnan(volume)) throw std::invalid_argument("an audio source's volume must be a number");
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (_volume == volume) return;
  _volume = volume;
  Audio::backend().SetMix(_id, _volume, _mute);
}

// The product is capped: volume 0.5 with scale 3 gives 1.5, sent as 1.
AudioPlay AudioSource::MakePlay(AudioChannel channel, const AudioClip& clip, float volumeScale, bool loop,
                                float pan) const {
  return AudioPlay{_id,
                   channel,
                   clip,
                   volumeScale,
                   std::min(_volume * volumeScale, 1.0f),
                   _mute,
                   loop,
                   std::isnan(pan) ? 0 : std::clamp(pan, -1.0f, 1.0f)};
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale, float pan) {
  // Written as a negation so that NaN, which fails the comparison, is refused too.
  if (!(volumeScale >= 0)) throw std::invalid_argument("a one-shot's volume scale must be 0 or more");
  if (!gameObject().activeInHierarchy()) return;
  Audio::backend().Play(MakePlay(AudioChannel::OneShot, clip, volumeScale, false, pan));
}

void AudioSource::Play(const AudioClip& clip, bool loop) {
  if (!gameObject().activeInHierarchy()) return;
  _clip = clip;
  _loop = loop;
  _playing = true;
  _startedAt = Time::realTicks();
  Audio::backend().Play(MakePlay(AudioChannel::Clip, clip, 1, loop, 0));
}

void AudioSource::Stop() {
  _playing = false;
  Audio::backend().Stop(_id);
}

bool AudioSource::isPlaying() const {
  // Running out does not clear _playing; the elapsed real time decides.
  return _playing && (_loop || Time::realTicks() - _startedAt < FloatSecondsToTicks(_clip->length));
}

}  // namespace Engine
