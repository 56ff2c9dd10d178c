#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Frontend {

// Which mixer channel each play goes on, and whose play each channel holds, so that a source's stop and mix reach
// its channels. Channel `MUSIC` is music's own; the others take effects: a free one, or when all are busy, the one
// whose effect began first, so a new sound is never lost to old ones.
class MixerChannels {
 public:
  static constexpr int MUSIC = 0;

  explicit MixerChannels(int effectChannels);
  // Music's channel and the effects' channels.
  int count() const { return static_cast<int>(_holders.size()); }

  // The channel the play is to start on, now held by it. `busy(channel)` tells whether a channel still sounds.
  int Assign(const Engine::AudioPlay& play, bool music, const std::function<bool(int)>& busy);
  // The channels whose last play came from the source; with a kind, only the plays of that kind.
  std::vector<int> ChannelsOf(Engine::AudioSourceId source, std::optional<Engine::AudioChannel> kind = {}) const;
  // The volume scale of the channel's last play.
  float volumeScale(int channel) const { return _holders.at(static_cast<std::size_t>(channel)).volumeScale; }

  // The channel's volume as its source sets it (the source's volume times the play's scale; 0 when muted), before
  // the limit.
  float level(int channel) const { return _holders.at(static_cast<std::size_t>(channel)).level; }
  void SetLevel(int channel, float level) { _holders.at(static_cast<std::size_t>(channel)).level = level; }
  // The gain every channel's level is mixed at: 1, or less when the channels that sound at once, each at the
  // loudest a clip gets, would add up to more than full scale (the mixer clips what goes beyond it).
  float Limit(const std::function<bool(int)>& busy) const;

 private:
  struct Holder {
    Engine::AudioSourceId source = 0;
    Engine::AudioChannel kind = Engine::AudioChannel::OneShot;
    float volumeScale = 1;
    std::uint64_t began = 0;  // the order plays began in; 0 for a channel never used
    float level = 0;
  };
  int ChooseEffectChannel(const std::function<bool(int)>& busy) const;

  std::vector<Holder> _holders;
  std::uint64_t _plays = 0;
};

}  // namespace Frontend
