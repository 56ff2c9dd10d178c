/*
 * Checks the music and sound sources through a recording of plays and stops. Build puts an
 * AudioSystem with two sources into the world, the runtime steps frames at 60 a second, and the
 * tests read back which tracks began and when. Menu and battle playlists wait in game time, the
 * result's music goes on while game time stands still.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/LocalStore.h"
#include "engine/time/Time.h"
#include "game/app/AudioSystem.h"
#include "game/profile/SaveSystem.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn {
namespace {

// The three lengths differ, so the moment a track begins tells which one ran before it.
const Engine::AudioClip MENU_TRACK{"menu", 2};
const Engine::AudioClip SHORT_TRACK{"short", 1};
const Engine::AudioClip LONG_TRACK{"long", 3};

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() {
    Engine::LocalStore::Reload();
    Engine::Random::InitState(99);
    Engine::Audio::recording().Clear();
  }

  AudioSystem& Build() {
    Engine::World& world = runtime.world();
    // The scope closes only when the method returns, after the sources and tracks are set; the
    // tests then read the mute states without stepping a frame.
    Engine::World::BuildScope scope(world);
    Engine::GameObject& object = world.CreateGameObject("AudioSystem");
    auto& audio = object.AddComponent<AudioSystem>();
    audio.music = &world.CreateGameObject("Music", &object.transform()).AddComponent<Engine::AudioSource>();
    audio.sounds = &world.CreateGameObject("Sounds", &object.transform()).AddComponent<Engine::AudioSource>();
    audio.menuMusic = MENU_TRACK;
    audio.gameplayMusic = {SHORT_TRACK, LONG_TRACK};
    return audio;
  }

  // The tracks the music source has begun, in order.
  std::vector<std::string> Tracks() const {
    // Plays of the sounds source are left out by their id. Instance must be set, so Build comes
    // first.
    std::vector<std::string> names;
    for (const Engine::AudioPlay& play : Engine::Audio::recording().plays()) {
      if (play.source == AudioSystem::Instance->music->id()) names.push_back(play.clip.name);
    }
    return names;
  }
  std::size_t TrackCount() const { return Tracks().size(); }
  // Adding 0.5 rounds to the nearest frame: 1.9 s gives 114 frames even if the product falls just
  // under that.
  void StepSeconds(double seconds) { runtime.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // Declared before the runtime, so the folder is made first and outlives it.
  Engine::Testing::TempDataFolder data;
  Engine::Runtime runtime;
};

TEST_F(AudioSystemTest, TheSwitchesMuteTheSourcesAtCreationAndAgainAfterAQuietSpell) {
  struct Case {
    bool soundsOn, musicOn;
  };
  for (const Case test : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "sounds " << test.soundsOn << ", music " << test.musicOn);
    SaveSystem::SetIsSoundsOn(test.soundsOn);
    SaveSystem::SetIsMusicOn(test.musicOn);
    AudioSystem& audio = Build();
    EXPECT_EQ(audio.sounds->mute(), !test.soundsOn);
    EXPECT_EQ(audio.music->mute(), !test.musicOn);
    // With true both sources go mute whatever the switches say; the call without it goes back to
    // the stored switches.
    audio.FollowSwitches(true);
    EXPECT_TRUE(audio.sounds->mute());
    EXPECT_TRUE(audio.music->mute());
    audio.FollowSwitches();
    EXPECT_EQ(audio.sounds->mute(), !test.soundsOn);
    EXPECT_EQ(audio.music->mute(), !test.musicOn);
    Engine::Destroy(audio.gameObject());
    runtime.Step();
  }
}

TEST_F(AudioSystemTest, TheMenuTrackRepeatsAfterItsLengthInGameTimeAndStandsStillAtTimeScaleZero) {
  Build().StartMenu();
  EXPECT_EQ(TrackCount(), 1u);
  // 0.1 s of the 2 s track is left when time stops, and must still be left 30 s later.
  StepSeconds(1.9);
  Engine::Time::SetTimeScale(0);
  StepSeconds(30);
  EXPECT_EQ(TrackCount(), 1u) << "the next track waits for game time";
  Engine::Time::SetTimeScale(1);
  StepSeconds(0.1);
  EXPECT_EQ(TrackCount(), 2u);
  StepSeconds(2);
  EXPECT_EQ(Tracks(), (std::vector<std::string>{"menu", "menu", "menu"}));
}

TEST_F(AudioSystemTest, UnderTheResultTheMenuTrackRepeatsQuietlyWhileGameTimeStandsStill) {
  AudioSystem& audio = Build();
  audio.StartGameplay();
  Engine::Time::SetTimeScale(0);  // the battle has ended
  audio.StartResultMusic();
  // The 2 s menu track begins at 0, 2 and 4 s, which with the battle track makes four.
  StepSeconds(4.1);
  const std::vector<std::string> tracks = Tracks();  // a battle track, then the result's
  ASSERT_EQ(tracks.size(), 4u);
  EXPECT_EQ(std::vector(tracks.begin() + 1, tracks.end()), (std::vector<std::string>{"menu", "menu", "menu"}));
  for (const Engine::AudioPlay& play : Engine::Audio::recording().plays()) {
    if (play.clip.name == "menu") {
      EXPECT_FLOAT_EQ(play.volumeScale, AudioSystem::RESULT_MUSIC_VOLUME);
    }
  }
  Engine::Time::SetTimeScale(1);
}

TEST_F(AudioSystemTest, EnteringTheMenuAgainCutsTheTrackAndStartsItOver) {
  AudioSystem& audio = Build();
  audio.StartMenu();
  StepSeconds(1.5);
  // Cleared so that only the stop and the play of the second call remain.
  Engine::Audio::recording().Clear();
  audio.StartMenu();
  EXPECT_EQ(Engine::Audio::recording().stops(), std::vector<Engine::AudioSourceId>{audio.music->id()});
  EXPECT_EQ(TrackCount(), 1u);
  // The first call's wait had 0.5 s left and would end within this step.
  StepSeconds(1.9);
  EXPECT_EQ(TrackCount(), 1u) << "the first call's wait was called off";
  StepSeconds(0.1);
  EXPECT_EQ(TrackCount(), 2u);
}

TEST_F(AudioSystemTest, AMutedPlaylistGoesOnSilently) {
  AudioSystem& audio = Build();
  audio.StartMenu();
  audio.music->SetMute(true);
  StepSeconds(2);
  ASSERT_EQ(TrackCount(), 2u);
  EXPECT_TRUE(Engine::Audio::recording().plays().back().muted);
}

TEST_F(AudioSystemTest, BattleTracksComeInRandomOrderEachAfterTheLengthOfTheOneBefore) {
  AudioSystem& audio = Build();
  audio.StartGameplay();
  double nextAt = 0;
  std::vector<std::string> expected;
  for (int frame = 0; frame <= 20 * 60; ++frame) {
    if (TrackCount() > expected.size()) {
      const std::string track = Tracks().back();
      EXPECT_NEAR(Engine::Time::time(), nextAt, 1e-4) << track;
      nextAt += track == SHORT_TRACK.name ? SHORT_TRACK.length : LONG_TRACK.length;
      expected.push_back(track);
    }
    runtime.Step();
  }
  // Even if the 3 s track came every time, starts at 0, 3, 6, 9, 12, 15 and 18 s would make seven
  // in 20 s.
  EXPECT_GE(expected.size(), 7u);
  EXPECT_NE(std::count(expected.begin(), expected.end(), SHORT_TRACK.name), 0);
  EXPECT_NE(std::count(expected.begin(), expected.end(), LONG_TRACK.name), 0);
}

}  // namespace
}  // namespace Valdrenn
