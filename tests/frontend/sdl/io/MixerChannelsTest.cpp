#include "frontend/sdl/MixerChannels.h"

#include <gtest/gtest.h>

#include <set>

namespace Frontend {
namespace {

using Engine::AudioChannel;
using Engine::AudioPlay;

// Three effect channels, with the channels that still sound kept by the test.
struct Mixer {
  MixerChannels channels{3};
  std::set<int> sounding;

  int Play(Engine::AudioSourceId source, bool music = false, AudioChannel kind = AudioChannel::OneShot,
           float volumeScale = 1) {
    AudioPlay play;
    play.source = source;
    play.channel = kind;
    play.volumeScale = volumeScale;
    const int channel = channels.Assign(play, music, [this](int c) { return sounding.contains(c); });
    sounding.insert(channel);
    return channel;
  }
};

TEST(MixerChannelsTest, EffectsTakeFreeChannelsAndTheOldestGivesWayWhenAllAreBusy) {
  Mixer mixer;
  EXPECT_EQ(mixer.channels.count(), 4);
  EXPECT_EQ(mixer.Play(1), 1);
  EXPECT_EQ(mixer.Play(2), 2);
  EXPECT_EQ(mixer.Play(3, true), MixerChannels::MUSIC) << "music has its own channel";
  EXPECT_EQ(mixer.Play(4), 3);
  EXPECT_EQ(mixer.Play(5), 1) << "all busy: the oldest effect gives way";
  EXPECT_EQ(mixer.Play(6), 2) << "then the next oldest";
  mixer.sounding.erase(3);
  EXPECT_EQ(mixer.Play(7), 3) << "a channel whose effect ended is free again";
  EXPECT_EQ(mixer.Play(8), 1) << "the oldest is counted from when plays began, not from the channel's number";
  EXPECT_EQ(mixer.Play(9, true), MixerChannels::MUSIC) << "new music takes the place of the old";
}

TEST(MixerChannelsTest, ChannelsAreFoundByTheSourceOfTheirLastPlay) {
  Mixer mixer;
  mixer.Play(1, false, AudioChannel::OneShot, 0.3f);
  mixer.Play(1, false, AudioChannel::Clip);
  mixer.Play(2, true);
  mixer.Play(2);
  EXPECT_EQ(mixer.channels.ChannelsOf(1), (std::vector{1, 2}));
  EXPECT_EQ(mixer.channels.ChannelsOf(1, AudioChannel::Clip), (std::vector{2}));
  EXPECT_EQ(mixer.channels.ChannelsOf(2), (std::vector{0, 3}));
  EXPECT_FLOAT_EQ(mixer.channels.volumeScale(1), 0.3f);
  mixer.Play(2);  // takes over channel 1, the oldest
  EXPECT_EQ(mixer.channels.ChannelsOf(1), (std::vector{2}));
  EXPECT_EQ(mixer.channels.ChannelsOf(7), (std::vector<int>{})) << "a source that never played holds none";
}

}  // namespace
}  // namespace Frontend
