/*
 * Keeps the books on which play holds which mixer channel, without touching the mixer itself.
 * Assign records a play with a rising number, which ChooseEffectChannel compares to find the
 * oldest effect and ChannelsOf uses to skip unused channels.
 */
#include "frontend/sdl/MixerChannels.h"

#include <stdexcept>

#include "frontend/sound/Synthesizer.h"

namespace Frontend {

MixerChannels::MixerChannels(int effectChannels) {
  if (effectChannels < 1) throw std::invalid_argument("the mixer needs at least one channel for effects");
  _holders.resize(static_cast<std::size_t>(effectChannels) + 1);
}

int MixerChannels::Assign(const Engine::AudioPlay& play, bool music, const std::function<bool(int)>& busy) {
  const int channel = music ? MUSIC : ChooseEffectChannel(busy);
  // The whole holder is replaced, so its level falls back to 0 until SetLevel is called. Numbers
  // start at 1, as 0 marks a channel never used.
  _holders[static_cast<std::size_t>(channel)] = {play.source, play.channel, play.volumeScale, ++_plays};
  return channel;
}

int MixerChannels::ChooseEffectChannel(const std::function<bool(int)>& busy) const {
  int oldest = MUSIC + 1;
  for (int channel = MUSIC + 1; channel < count(); ++channel) {
    if (!busy(channel)) return channel;
    if (_holders[static_cast<std::size_t>(channel)].began < _holders[static_cast<std::size_t>(oldest)].began) {
      oldest = channel;
    }
  }
  return oldest;
}

float MixerChannels::Limit(const std::function<bool(int)>& busy) const {
  float loudest = 0;
  for (int channel = 0; channel < count(); ++channel) {
    if (busy(channel)) loudest += level(channel) * CLIP_PEAK;
  }
  // If the peaks add up to 1.6, the gain is 0.625, which brings the sum back to 1.
  return loudest > 1 ? 1 / loudest : 1;
}

std::vector<int> MixerChannels::ChannelsOf(Engine::AudioSourceId source,
                                           std::optional<Engine::AudioChannel> kind) const {
  std::vector<int> channels;
  for (int channel = 0; channel < count(); ++channel) {
    const Holder& holder = _holders[static_cast<std::size_t>(channel)];
    if (holder.began != 0 && holder.source == source && (!kind || holder.kind == *kind)) channels.push_back(channel);
  }
  return channels;
}

}  // namespace Frontend
