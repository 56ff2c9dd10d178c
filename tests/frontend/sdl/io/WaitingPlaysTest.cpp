/*
 * Checks the holder of audio plays whose clip is still being made: Add files a play, and Take
 * hands out the plays of one clip name in the order asked for and forgets them. Between the two,
 * Stop, DropClipOf, SetMix or another Add may change what waits, and the tests compare what Take
 * then returns by source id.
 */
#include "frontend/sdl/WaitingPlays.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Frontend {
namespace {

using Engine::AudioChannel;
using Engine::AudioPlay;

AudioPlay PlayOf(Engine::AudioSourceId source, const char* clip, AudioChannel channel = AudioChannel::OneShot) {
  AudioPlay play;
  play.source = source;
  play.clip = {clip, 1};
  play.channel = channel;
  return play;
}

std::vector<Engine::AudioSourceId> Sources(const std::vector<AudioPlay>& plays) {
  std::vector<Engine::AudioSourceId> sources;
  for (const AudioPlay& play : plays) sources.push_back(play.source);
  return sources;
}

TEST(WaitingPlaysTest, PlaysWaitForTheirClipUntilTakenBackOrReplaced) {
  struct Case {
    const char* name;
    std::function<void(WaitingPlays&)> after;  // what happens while the clips are being made
    std::vector<Engine::AudioSourceId> hum;     // the sources of the "hum" plays started when it is made
  };
  const Case cases[] = {
      {"in the order asked for", [](WaitingPlays&) {}, {1, 2, 3}},
      {"a stop drops the source's plays", [](WaitingPlays& w) { w.Stop(2); }, {1, 3}},
      {"a clip play replaces the source's waiting one",
       [](WaitingPlays& w) { w.Add(PlayOf(3, "bell", AudioChannel::Clip)); }, {1, 2}},
      {"one made at once replaces it too", [](WaitingPlays& w) { w.DropClipOf(3); }, {1, 2}},
      {"a one-shot leaves the source's clip waiting", [](WaitingPlays& w) { w.Add(PlayOf(3, "bell")); }, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaitingPlays waiting;
    waiting.Add(PlayOf(1, "hum"));
    waiting.Add(PlayOf(2, "hum"));
    // Source 3 waits on the Clip channel and the others as one-shots, so a later clip play or
    // DropClipOf(3) displaces its play; a one-shot for the same source leaves it alone.
    waiting.Add(PlayOf(3, "hum", AudioChannel::Clip));
    c.after(waiting);
    EXPECT_EQ(Sources(waiting.Take("hum")), c.hum);
    EXPECT_TRUE(waiting.Take("hum").empty()) << "taken plays wait no longer";
  }
}

TEST(WaitingPlaysTest, AWaitingPlayTakesItsSourcesLatestMix) {
  WaitingPlays waiting;
  AudioPlay scaled = PlayOf(1, "hum");
  // volume holds the play's own scale times the source's mix, so SetMix(1, 0.8f, true) gives 0.5 *
  // 0.8 = 0.4, while source 2 keeps volume 1.
  scaled.volumeScale = scaled.volume = 0.5f;
  waiting.Add(scaled);
  waiting.Add(PlayOf(2, "hum"));
  waiting.SetMix(1, 0.8f, true);
  const std::vector<AudioPlay> plays = waiting.Take("hum");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
  EXPECT_TRUE(plays[0].muted);
  EXPECT_FLOAT_EQ(plays[1].volume, 1);
  EXPECT_FALSE(plays[1].muted);
}

}  // namespace
}  // namespace Frontend
