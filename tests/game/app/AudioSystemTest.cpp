#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/LocalStore.h"
#include "engine/time/Time.h"
#include "game/app/AudioSystem.h"
#include "game/profile/SaveSystem.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn {
namespace {

// The next track begins TRACK_OVERLAP before the end of a track of more than twice that length.
const Engine::AudioClip MENU_TRACK{"menu", 2};    // the next begins at 1.5 s
const Engine::AudioClip SHORT_TRACK{"short", 1};  // at 1 s
const Engine::AudioClip LONG_TRACK{"long", 3};    // at 2.5 s
constexpr float RESULT_VOLUME = 0.35f;

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() {
    Engine::LocalStore::Reload();
    Engine::Random::InitState(99);
    Engine::Audio::recording().Clear();
  }

  AudioSystem& Build() {
    Engine::World& world = runtime.world();
    Engine::World::BuildScope scope(world);
    Engine::GameObject& object = world.CreateGameObject("AudioSystem");
    auto& audio = object.AddComponent<AudioSystem>();
    audio.music = &world.CreateGameObject("Music", &object.transform()).AddComponent<Engine::AudioSource>();
    audio.sounds = &world.CreateGameObject("Sounds", &object.transform()).AddComponent<Engine::AudioSource>();
    audio.menuMusic = MENU_TRACK;
    audio.gameplayMusic = {SHORT_TRACK, LONG_TRACK};
    audio.resultMusicVolume = RESULT_VOLUME;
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

// Focus comes back however a test ends.
class AudioFocusTest : public AudioSystemTest {
 protected:
  ~AudioFocusTest() override { Engine::Screen::SetFocused(true); }
};

TEST_F(AudioSystemTest, TheSwitchesMuteTheSourcesAtCreationAndAgainAfterAnAdvertisement) {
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
    audio.SetAdShowing(true);
    EXPECT_TRUE(audio.sounds->mute());
    EXPECT_TRUE(audio.music->mute());
    audio.FollowSwitches();
    EXPECT_TRUE(audio.sounds->mute()) << "the switches are followed, and the ad still shows";
    audio.SetAdShowing(false);
    EXPECT_EQ(audio.sounds->mute(), !test.soundsOn);
    EXPECT_EQ(audio.music->mute(), !test.musicOn);
    Engine::Destroy(audio.gameObject());
    runtime.Step();
  }
}

// The window's focus is followed in whatever scene (the audio system lives through them all): away, both sources fall
// silent at the next frame; back, they follow the switches again, unless an advertisement still shows.
TEST_F(AudioFocusTest, AwayFromTheWindowTheGameIsSilentAndBackItFollowsTheSwitches) {
  SaveSystem::SetIsMusicOn(false);
  AudioSystem& audio = Build();
  audio.StartMenu();
  runtime.Step();
  Engine::Screen::SetFocused(false);
  runtime.Step();
  EXPECT_TRUE(audio.sounds->mute());
  EXPECT_TRUE(audio.music->mute());
  Engine::Screen::SetFocused(true);
  runtime.Step();
  EXPECT_FALSE(audio.sounds->mute());
  EXPECT_TRUE(audio.music->mute()) << "the music switch is off";

  audio.SetAdShowing(true);
  Engine::Screen::SetFocused(false);
  runtime.Step();
  Engine::Screen::SetFocused(true);
  runtime.Step();
  EXPECT_TRUE(audio.sounds->mute()) << "the ad still shows";
  audio.SetAdShowing(false);
  EXPECT_FALSE(audio.sounds->mute());
}

// A slider's value stands for loudness: half way is half as loud, -10 dB; a stored volume is read as a float
// whether it was stored as one or as an integer, so 0 is silence either way.
TEST_F(AudioSystemTest, TheVolumesFollowLoudnessAndAStoredZeroIsSilentInEitherType) {
  struct Case {
    const char* stored;
    void (*store)();
    float gain;
  };
  const Case cases[] = {
      {"nothing", [] {}, 1},
      {"0.5", [] { Engine::LocalStore::SetFloat("MusicVolume", 0.5f); }, 0.315f},
      {"the float 0", [] { Engine::LocalStore::SetFloat("MusicVolume", 0); }, 0},
      {"the int 0", [] { Engine::LocalStore::SetInt("MusicVolume", 0); }, 0},
      {"the int 1", [] { Engine::LocalStore::SetInt("MusicVolume", 1); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Engine::LocalStore::DeleteKey("MusicVolume");
    c.store();
    AudioSystem& audio = Build();
    EXPECT_NEAR(audio.music->volume(), c.gain, 0.001f);
    EXPECT_NEAR(20 * std::log10(std::max(audio.music->volume(), 1e-9f)), 20 * std::log10(std::max(c.gain, 1e-9f)),
                0.05f);
    EXPECT_EQ(audio.sounds->volume(), 1) << "the effects keep their own";
    Engine::Destroy(audio.gameObject());
    runtime.Step();
  }
  EXPECT_NEAR(20 * std::log10(AudioSystem::Loudness(0.5f)), -10, 0.05) << "half as loud";
  EXPECT_EQ(AudioSystem::Loudness(0), 0);
}

// A track plays in real time; while game time stands still (a pause, a prompt) it runs out and no new one begins,
// and the next begins as soon as game time runs again, not after what was left of the wait.
TEST_F(AudioSystemTest, TheMenuTrackRepeatsAndTheNextWaitsOnlyWhileGameTimeStandsStill) {
  Build().StartMenu();
  EXPECT_EQ(TrackCount(), 1u);
  StepSeconds(0.5);
  Engine::Time::SetTimeScale(0);
  StepSeconds(30);
  EXPECT_EQ(TrackCount(), 1u) << "the next track waits for game time";
  Engine::Time::SetTimeScale(1);
  runtime.Step();
  EXPECT_EQ(TrackCount(), 2u);
  StepSeconds(1.4);
  EXPECT_EQ(TrackCount(), 2u);
  StepSeconds(0.1);
  EXPECT_EQ(Tracks(), (std::vector<std::string>{"menu", "menu", "menu"}));
}

TEST_F(AudioSystemTest, UnderTheResultTheMenuTrackRepeatsQuietlyWhileGameTimeStandsStill) {
  AudioSystem& audio = Build();
  audio.StartGameplay();
  Engine::Time::SetTimeScale(0);  // the battle has ended
  audio.StartResultMusic();
  StepSeconds(3.1);
  const std::vector<std::string> tracks = Tracks();  // a battle track, then the result's
  ASSERT_EQ(tracks.size(), 4u);
  EXPECT_EQ(std::vector(tracks.begin() + 1, tracks.end()), (std::vector<std::string>{"menu", "menu", "menu"}));
  for (const Engine::AudioPlay& play : Engine::Audio::recording().plays()) {
    if (play.clip.name == "menu") {
      EXPECT_FLOAT_EQ(play.volumeScale, RESULT_VOLUME);
    }
  }
  Engine::Time::SetTimeScale(1);
}

TEST_F(AudioSystemTest, EnteringTheMenuAgainCutsTheTrackAndStartsItOver) {
  AudioSystem& audio = Build();
  audio.StartMenu();
  StepSeconds(1);
  Engine::Audio::recording().Clear();
  audio.StartMenu();
  EXPECT_EQ(Engine::Audio::recording().stops(), std::vector<Engine::AudioSourceId>{audio.music->id()});
  EXPECT_EQ(TrackCount(), 1u);
  StepSeconds(1.4);
  EXPECT_EQ(TrackCount(), 1u) << "the first call's wait was called off";
  StepSeconds(0.1);
  EXPECT_EQ(TrackCount(), 2u);
}

TEST_F(AudioSystemTest, AMutedPlaylistGoesOnSilently) {
  AudioSystem& audio = Build();
  audio.StartMenu();
  audio.music->SetMute(true);
  StepSeconds(1.5);
  ASSERT_EQ(TrackCount(), 2u);
  EXPECT_TRUE(Engine::Audio::recording().plays().back().muted);
}

TEST_F(AudioSystemTest, BattleTracksComeInRandomOrderEachAsTheOneBeforeEnds) {
  AudioSystem& audio = Build();
  audio.StartGameplay();
  double nextAt = 0;
  std::vector<std::string> expected;
  for (int frame = 0; frame <= 20 * 60; ++frame) {
    if (TrackCount() > expected.size()) {
      const std::string track = Tracks().back();
      EXPECT_NEAR(Engine::Time::time(), nextAt, 1e-4) << track;
      nextAt += track == SHORT_TRACK.name ? SHORT_TRACK.length : LONG_TRACK.length - AudioSystem::TRACK_OVERLAP;
      expected.push_back(track);
    }
    runtime.Step();
  }
  EXPECT_GE(expected.size(), 7u);
  EXPECT_NE(std::count(expected.begin(), expected.end(), SHORT_TRACK.name), 0);
  EXPECT_NE(std::count(expected.begin(), expected.end(), LONG_TRACK.name), 0);
}

}  // namespace
}  // namespace Valdrenn
