#include "frontend/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/log/Log.h"
#include "frontend/sound/SoundCatalog.h"

namespace Frontend {
namespace {

using Engine::AudioChannel;
using Engine::AudioClip;
using Engine::AudioPlay;

// Clips long enough to sound all through the test.
constexpr const char* CATALOGUE = R"({"sounds": [
  {"name": "hum", "length": 30, "tones": [{"wave": "sine", "from": 220}]},
  {"name": "theme", "length": 20, "music": {"tempo": 120, "root": 57, "mode": "minor", "drums": true, "seed": 3}}]})";

// SDL's dummy sound driver: a device that plays into nothing, so no sound card is needed.
class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  ~SdlAudioTest() override { Engine::AudioClips::Clear(); }

  const AudioClip hum{"hum", 30}, theme{"theme", 20};
};

int ChannelsPlaying() { return Mix_Playing(-1); }

AudioPlay PlayOf(Engine::AudioSourceId source, AudioClip clip, AudioChannel channel = AudioChannel::OneShot) {
  AudioPlay play;
  play.source = source;
  play.clip = std::move(clip);
  play.channel = channel;
  return play;
}
AudioPlay Scaled(AudioPlay play, float scale) {
  play.volumeScale = play.volume = scale;
  return play;
}
AudioPlay Muted(AudioPlay play) {
  play.muted = true;
  return play;
}
AudioPlay Looping(AudioPlay play) {
  play.loop = true;
  return play;
}

TEST_F(SdlAudioTest, ItMakesEveryClipAndIsTheBackendWhileItLives) {
  {
    SdlAudio audio(ParseSoundCatalog(CATALOGUE, "test catalogue"));
    EXPECT_EQ(&Engine::Audio::backend(), &audio);
    EXPECT_EQ(Engine::AudioClips::Get("hum"), hum);
    EXPECT_EQ(Engine::AudioClips::Get("theme"), theme);
    EXPECT_GE(Mix_AllocateChannels(-1), 32);
  }
  EXPECT_EQ(&Engine::Audio::backend(), &Engine::Audio::recording());
}

TEST_F(SdlAudioTest, PlaysStopAndMuteReachTheSourcesChannels) {
  SdlAudio audio(ParseSoundCatalog(CATALOGUE, "test catalogue"));
  audio.WaitForClips();
  audio.Play(PlayOf(1, theme));
  EXPECT_TRUE(Mix_Playing(MixerChannels::MUSIC)) << "music, though played as a one-shot, goes on its own channel";
  audio.Play(Scaled(PlayOf(2, hum), 0.5f));
  audio.Play(Muted(PlayOf(2, hum)));
  EXPECT_EQ(ChannelsPlaying(), 3);
  // Full music and half an effect would clip at the clips' peak of 0.9: both are brought down by 1 / 1.35.
  EXPECT_EQ(Mix_Volume(MixerChannels::MUSIC, -1), 94);
  EXPECT_EQ(Mix_Volume(1, -1), 47);
  EXPECT_EQ(Mix_Volume(2, -1), 0) << "a muted play runs silently";

  audio.SetMix(2, 0.8f, false);
  EXPECT_EQ(Mix_Volume(1, -1), 25) << "the source's volume times the play's scale, limited by 1 / 1.98";
  EXPECT_EQ(Mix_Volume(2, -1), 51);
  audio.SetMix(1, 1, true);
  EXPECT_EQ(Mix_Volume(MixerChannels::MUSIC, -1), 0);
  EXPECT_EQ(Mix_Volume(2, -1), 94) << "without the music the limit eases to 1 / 1.08";
  EXPECT_TRUE(Mix_Playing(MixerChannels::MUSIC)) << "muting does not stop";

  audio.Stop(2);
  EXPECT_EQ(ChannelsPlaying(), 1);
  EXPECT_TRUE(Mix_Playing(MixerChannels::MUSIC)) << "another source's sound goes on";

  audio.Play(Looping(PlayOf(3, hum, AudioChannel::Clip)));
  audio.Play(PlayOf(3, hum, AudioChannel::Clip));
  EXPECT_EQ(ChannelsPlaying(), 2) << "a source's clip replaces its clip";
}

// SDL_mixer tells of a channel's end on its own thread, where it must not be called: the limit eases at the next
// frame's update. A halted channel ends as a finished effect does.
TEST_F(SdlAudioTest, TheLimitEasesAtTheFrameAfterChannelsEnd) {
  struct Case {
    const char* what;
    int effects;              // playing beside full music, each at full volume, on channels 1, 2, ...
    std::vector<int> ending;  // channels that end
    int before, after;        // channel `heard`'s mixer volume before and after the frame's update
    int heard;
  };
  const Case cases[] = {
      {"the one effect beside the music ends", 1, {1}, 71, 128, MixerChannels::MUSIC},
      {"one of two effects ends", 2, {2}, 47, 71, 1},
      {"the music ends", 1, {MixerChannels::MUSIC}, 71, 128, 1},
      {"nothing ends", 1, {}, 71, 71, 1},
  };
  SdlAudio audio(ParseSoundCatalog(CATALOGUE, "test catalogue"));
  audio.WaitForClips();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mix_HaltChannel(-1);
    audio.Play(PlayOf(1, theme));
    for (int i = 0; i < c.effects; ++i) audio.Play(PlayOf(2, hum));
    audio.Update();
    for (int channel : c.ending) Mix_HaltChannel(channel);
    EXPECT_EQ(Mix_Volume(c.heard, -1), c.before) << "nothing is set from the mixer's callback";
    audio.Update();
    EXPECT_EQ(Mix_Volume(c.heard, -1), c.after);
  }
}

// The sounds are made on a worker; whether a play comes before or after its clip is made, it is heard with the
// mix its source has by then, and a stop takes it back.
TEST_F(SdlAudioTest, PlaysAskedForAtOnceStartWhenTheirClipsAreMade) {
  SdlAudio audio(ParseSoundCatalog(CATALOGUE, "test catalogue"));
  audio.Play(PlayOf(1, theme));
  audio.Play(Scaled(PlayOf(2, hum), 0.5f));
  audio.SetMix(2, 0.8f, false);
  audio.Play(PlayOf(3, hum));
  audio.Stop(3);
  audio.WaitForClips();
  EXPECT_EQ(ChannelsPlaying(), 2);
  EXPECT_TRUE(Mix_Playing(MixerChannels::MUSIC));
  EXPECT_EQ(Mix_Volume(1, -1), 40) << "0.4 beside full music, limited by 1 / 1.26";
}

TEST_F(SdlAudioTest, AClipWithNoSoundIsSkippedAndNamedOnce) {
  SdlAudio audio(ParseSoundCatalog(CATALOGUE, "test catalogue"));
  Engine::LogCapture log;
  audio.Play(PlayOf(1, {"roar", 1}));
  audio.Play(PlayOf(1, {"roar", 1}));
  EXPECT_EQ(ChannelsPlaying(), 0);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"no sound is made for clip 'roar'"});
}

}  // namespace
}  // namespace Frontend
