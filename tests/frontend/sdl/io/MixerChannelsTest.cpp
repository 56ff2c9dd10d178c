/*
 * Checks how plays are given to mixer channels and how loud mixes are scaled, without opening a
 * sound device. Assign picks a channel for a play with the help of a callback that tells which
 * channels still sound, and the set in Mixer answers it. Channel 0 is kept for music, and effects
 * share the rest. Limit takes a callback of the same kind and turns the levels set on the channels
 * into one common gain.
 */
#include "frontend/sdl/MixerChannels.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "frontend/sound/Synthesizer.h"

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
    // A channel that was taken over is in the set already, and inserting it again changes nothing.
    // A test erases a number to let that channel's effect end.
    sounding.insert(channel);
    return channel;
  }
};

TEST(MixerChannelsTest, EffectsTakeFreeChannelsAndTheOldestGivesWayWhenAllAreBusy) {
  Mixer mixer;
  // Three effect channels and the music channel make four.
  EXPECT_EQ(mixer.channels.count(), 4);
  EXPECT_EQ(mixer.Play(1), 1);
  EXPECT_EQ(mixer.Play(2), 2);
  EXPECT_EQ(mixer.Play(3, true), MixerChannels::MUSIC) << "music has its own channel";
  EXPECT_EQ(mixer.Play(4), 3);
  EXPECT_EQ(mixer.Play(5), 1) << "all busy: the oldest effect gives way";
  EXPECT_EQ(mixer.Play(6), 2) << "then the next oldest";
  mixer.sounding.erase(3);
  EXPECT_EQ(mixer.Play(7), 3) << "a channel whose effect ended is free again";
  // Channels 1, 2 and 3 now hold plays 5, 6 and 7, so play 5 is the one displaced.
  EXPECT_EQ(mixer.Play(8), 1) << "the oldest is counted from when plays began, not from the channel's number";
  EXPECT_EQ(mixer.Play(9, true), MixerChannels::MUSIC) << "new music takes the place of the old";
}

TEST(MixerChannelsTest, ChannelsAreFoundByTheSourceOfTheirLastPlay) {
  Mixer mixer;
  mixer.Play(1, false, AudioChannel::OneShot, 0.3f);
  mixer.Play(1, false, AudioChannel::Clip);
  mixer.Play(2, true);
  mixer.Play(2);
  // Source 1 took channels 1 and 2; source 2 has its music on 0 and an effect on 3.
  EXPECT_EQ(mixer.channels.ChannelsOf(1), (std::vector{1, 2}));
  EXPECT_EQ(mixer.channels.ChannelsOf(1, AudioChannel::Clip), (std::vector{2}));
  EXPECT_EQ(mixer.channels.ChannelsOf(2), (std::vector{0, 3}));
  EXPECT_FLOAT_EQ(mixer.channels.volumeScale(1), 0.3f);
  mixer.Play(2);  // takes over channel 1, the oldest
  EXPECT_EQ(mixer.channels.ChannelsOf(1), (std::vector{2}));
  EXPECT_EQ(mixer.channels.ChannelsOf(7), (std::vector<int>{})) << "a source that never played holds none";
}

// Every channel that sounds at once, each at the loudest a clip gets, adds up to no more than full scale: quiet
// mixes pass as they are, loud ones are brought down together.
TEST(MixerChannelsTest, TheLimitKeepsTheSumOfTheChannelsSoundingAtOnceWithinFullScale) {
  struct Case {
    const char* what;
    std::vector<float> levels;  // channel 0 (music) first
    std::set<int> sounding;
    float gain;
  };
  const std::vector<float> bigFight(4, 1.0f);
  const Case cases[] = {
      {"one effect alone", {0, 1, 0, 0}, {1}, 1},
      {"a quiet mix", {0.3f, 0.2f, 0.2f, 0.2f}, {0, 1, 2, 3}, 1},
      {"music and an effect at full", {1, 1, 0, 0}, {0, 1}, 1 / (2 * CLIP_PEAK)},
      {"a big fight", bigFight, {0, 1, 2, 3}, 1 / (4 * CLIP_PEAK)},
      {"ended and muted channels count nothing", {1, 1, 0, 1}, {1, 2}, 1},
  };
  for (const Case& c : cases) {
    MixerChannels channels{3};
    float sum = 0;
    for (int channel = 0; channel < channels.count(); ++channel) {
      channels.SetLevel(channel, c.levels[static_cast<std::size_t>(channel)]);
    }
    // Two channels at level 1 peak at 2 x CLIP_PEAK, above full scale, so the gain is the inverse
    // of that. The levels of the quiet mix add up to 0.9, which needs no scaling and keeps a gain
    // of 1.
    const float gain = channels.Limit([&c](int channel) { return c.sounding.contains(channel); });
    for (int channel : c.sounding) sum += channels.level(channel) * gain * CLIP_PEAK;
    EXPECT_FLOAT_EQ(gain, c.gain) << c.what;
    // The small slack allows for float rounding where the sum lands on full scale.
    EXPECT_LE(sum, 1 + 1e-6f) << c.what;
  }
}

}  // namespace
}  // namespace Frontend
