/*
 * Drives one AudioSource and checks what reaches the audio backend. A test calls the source, then
 * reads the plays, mixes and stops kept by the recording that Audio::recording() hands out. The
 * recording outlives a single test, so the fixture empties it first. The last two tests put
 * another backend in its place and check that the recording takes over again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // The body runs after the members below are built, so this also drops anything recorded while
  // the source was created.
  AudioSourceTest() { Audio::recording().Clear(); }
  Runtime runtime;
  // Uses `runtime`, so it has to stay declared after it.
  AudioSource& source = runtime.world().CreateGameObject("sounds").AddComponent<AudioSource>();
  const RecordingAudioBackend& heard = Audio::recording();
  const AudioClip blow{"blow", 0.2f};
  const AudioClip track{"track", 2.0f};
};

TEST_F(AudioSourceTest, OneShotsCarryTheirClipScaleAndTheVolumeTheyAreHeardAt) {
  struct Case {
    float sourceVolume;
    float volumeScale;
    float heardAt;
  };
  // The volume heard is source volume times scale, capped at 1: 0.5 × 0.3 gives 0.15, while 0.8 ×
  // 2 = 1.6 gives 1. A scale of 0 is still recorded as a play.
  const Case cases[] = {{1, 1, 1}, {1, 0.3f, 0.3f}, {0.5f, 0.3f, 0.15f}, {0.8f, 2, 1}, {1, 0, 0}};
  for (const Case& c : cases) {
    Audio::recording().Clear();
    source.SetVolume(c.sourceVolume);
    source.PlayOneShot(blow, c.volumeScale);
    ASSERT_EQ(heard.plays().size(), 1u);
    const AudioPlay& play = heard.plays()[0];
    EXPECT_EQ(play.source, source.id());
    EXPECT_EQ(play.channel, AudioChannel::OneShot);
    EXPECT_EQ(play.clip, blow);
    EXPECT_EQ(play.volumeScale, c.volumeScale);
    EXPECT_FLOAT_EQ(play.volume, c.heardAt) << "volume " << c.sourceVolume << " × scale " << c.volumeScale;
    EXPECT_EQ(play.pan, 0) << "in the middle unless asked";
  }
  EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's own clip";

  // Pan is held to -1..1, so 3 becomes 1, and NaN falls back to the middle.
  for (const auto& [asked, heardAt] : {std::pair{-0.4f, -0.4f}, {3.0f, 1.0f}, {-2.0f, -1.0f}, {NAN, 0.0f}}) {
    Audio::recording().Clear();
    source.PlayOneShot(blow, 1, asked);
    EXPECT_EQ(heard.plays().at(0).pan, heardAt) << asked;
  }
}

TEST_F(AudioSourceTest, AMutedSourceStillPlaysAndTellsTheBackendItIsMuted) {
  source.SetMute(true);
  // Repeated on purpose: the two mixes counted below are one for muting and one for unmuting, with
  // none for this call.
  source.SetMute(true);
  source.Play(track);
  source.PlayOneShot(blow);
  EXPECT_TRUE(source.isPlaying());
  ASSERT_EQ(heard.plays().size(), 2u);
  EXPECT_TRUE(heard.plays()[0].muted);
  EXPECT_TRUE(heard.plays()[1].muted);
  source.SetMute(false);
  ASSERT_EQ(heard.mixes().size(), 2u) << "only changes reach the backend";
  EXPECT_TRUE(heard.mixes()[0].muted);
  EXPECT_FALSE(heard.mixes()[1].muted);
  EXPECT_EQ(heard.mixes()[1].source, source.id());
}

TEST_F(AudioSourceTest, TheSourcesClipPlaysItsLengthInRealTimeUntilStopped) {
  Time::SetTimeScale(0);  // sound goes on while the game is paused
  source.Play(track);
  EXPECT_EQ(heard.plays()[0].channel, AudioChannel::Clip);
  // The 2 s clip ends on the 120th step, so a step lasts 1/60 s of real time, whatever the time
  // scale.
  runtime.StepFrames(119);
  EXPECT_TRUE(source.isPlaying());
  runtime.Step();
  EXPECT_FALSE(source.isPlaying()) << "2 s have passed";

  source.Play(track, true);
  runtime.StepFrames(600);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(source.loop());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  // A single stop: the first play ran out by itself, and that is not reported as one.
  EXPECT_EQ(heard.stops(), (std::vector<AudioSourceId>{source.id()}));
  EXPECT_EQ(source.clip(), track) << "a stopped source keeps its clip";
}

TEST_F(AudioSourceTest, AHiddenSourceFallsSilentAndPlaysNothing) {
  source.Play(track, true);
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(heard.stops().size(), 1u);
  source.PlayOneShot(blow);
  source.Play(track);
  EXPECT_EQ(heard.plays().size(), 1u);
}

TEST_F(AudioSourceTest, BadVolumesAreRefusedAndChangeNothing) {
  source.SetVolume(0.5f);
  EXPECT_THROW(source.SetVolume(NAN), std::invalid_argument);
  EXPECT_THROW(source.PlayOneShot(blow, -1), std::invalid_argument);
  EXPECT_THROW(source.PlayOneShot(blow, NAN), std::invalid_argument);
  EXPECT_EQ(source.volume(), 0.5f);
  EXPECT_TRUE(heard.plays().empty());
  // Too loud is capped at 1, unlike NaN, which throws.
  source.SetVolume(3);
  EXPECT_EQ(source.volume(), 1.0f);
}

TEST_F(AudioSourceTest, ASetBackendTakesTheCallsUntilItIsUnset) {
  RecordingAudioBackend other;
  Audio::SetBackend(&other);
  source.PlayOneShot(blow);
  Audio::SetBackend(nullptr);
  // The stop is passed on although no clip of the source's own is playing.
  source.Stop();
  EXPECT_EQ(other.plays().size(), 1u);
  EXPECT_TRUE(other.stops().empty());
  EXPECT_TRUE(heard.plays().empty());
  EXPECT_EQ(heard.stops().size(), 1u);
}

TEST_F(AudioSourceTest, SilenceKeepsNothingAndGivesTheRecordingBackBackWhenItGoes) {
  {
    // The test never unsets this backend; the end of the block does it.
    SilentAudioBackend silence;
    Audio::SetBackend(&silence);
    source.PlayOneShot(blow);
  }
  EXPECT_EQ(&Audio::backend(), &heard);
  EXPECT_TRUE(heard.plays().empty());
}

}  // namespace
}  // namespace Engine
