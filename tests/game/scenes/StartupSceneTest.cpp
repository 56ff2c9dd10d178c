/*
 * Starts the complete game from its start-up scene and follows it to the first finished scene
 * change, or to the screen that stops it. StartupRun registers all scenes and records opened
 * links; its tests prepare the stored data or a cloud fault, call StartUp and then press the
 * button on the screen that appeared. A StartUp that returns false is therefore the expected
 * result in the tests about the blocking screens, which go on with StepUntilLoaded once the
 * obstacle is gone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/app/AdManager.h"
#include "game/app/AudioSystem.h"
#include "game/app/LoadSceneManager.h"
#include "game/scenes/Scenes.h"
#include "services/ads/AdService.h"
#include "tests/game/profile/ProfileTesting.h"

namespace Valdrenn::Testing {
namespace {

// The game as the program runs it: every scene of the registry, from the start-up scene on.
class StartupRun : public GameRun {
 public:
  StartupRun() {
    // The ad service and the audio recording are static and outlive a run, so traces of an earlier
    // test are cleared first.
    Services::Ads::AdService::Reset();
    Engine::Audio::recording().Clear();
    Scenes::RegisterScenes(runtime.scenes(), *cloud);
    // The opener captures this run, which is why the destructor has to take it away again.
    Engine::Application::SetUrlOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  ~StartupRun() {
    Engine::Application::SetUrlOpener(nullptr);
    Services::Ads::AdService::Reset();
  }

  // Starts the game and steps until its first scene change has completed, at most 20 s.
  bool StartUp() {
    Boot(0);
    return StepUntilLoaded();
  }
  bool StepUntilLoaded() {
    // That is 1200 frames, or 20 s at 60 frames a second. The flag is tested before each step, so
    // a finished load costs no extra frame.
    for (int frame = 0; frame < 20 * 60; ++frame) {
      if (LoadSceneManager::Instance->isCompleteLoading) return true;
      StepFrames(1);
    }
    return false;
  }
  // The last track the music source began.
  std::string LastTrack() const {
    // Later plays overwrite earlier ones, so the last match remains; the text stays empty if the
    // music source never played.
    std::string track;
    for (const Engine::AudioPlay& play : Engine::Audio::recording().plays()) {
      if (play.source == AudioSystem::Instance->music->id()) track = play.clip.name;
    }
    return track;
  }
  Engine::Button& ButtonOn(Engine::GameObject* screen) { return *screen->GetComponentInChildren<Engine::Button>(); }

  std::vector<std::string> opened;
};

struct LandingCase {
  const char* situation;
  std::optional<int> storedStage;  // none: a fresh data folder
  int scene;
  const char* trackPrefix;
  float timeScale;  // the attack tutorial's first lesson waits for the player with time stopped
};

TEST(Startup, TheGameLandsInTheSceneOfThePlayersProgressWithItsMusic) {
  const LandingCase cases[] = {
      {"fresh data folder", std::nullopt, Scenes::BATTLE_SCENE, "music_battle_", 0},
      {"stored profile at stage 2", 2, Scenes::MENU_SCENE, "music_menu", 1},
      {"stored profile at the tutorial's end", 5, Scenes::MENU_SCENE, "music_menu", 1},
  };
  for (const LandingCase& test : cases) {
    SCOPED_TRACE(test.situation);
    StartupRun run;
    // Without a stored stage nothing is written, and the game meets an empty data folder.
    if (test.storedStage) run.StoreReturningPlayer(*test.storedStage);
    ASSERT_TRUE(run.StartUp());
    EXPECT_EQ(run.ActiveScene(), test.scene);
    // Only the prefix is fixed; the rest of the track's name is left open.
    EXPECT_TRUE(run.LastTrack().starts_with(test.trackPrefix)) << run.LastTrack();
    EXPECT_EQ(Engine::Time::timeScale(), test.timeScale);
  }
}

TEST(Startup, ASecondStartUpSceneLeavesOneOfEachLongLivedComponent) {
  StartupRun run;
  run.StoreReturningPlayer(2);
  ASSERT_TRUE(run.StartUp());
  // Remembered before the second start-up, to tell a surviving component from a new one that has
  // taken its place.
  const LoadSceneManager* loader = LoadSceneManager::Instance;
  const AudioSystem* audio = AudioSystem::Instance;
  const AdManager* ads = AdManager::Instance;
  const CloudManager* cloud = CloudManager::Instance;

  run.runtime.scenes().LoadScene(Scenes::STARTUP_SCENE);
  run.StepFrames(1);
  Engine::World& world = run.runtime.world();
  // A list equal to this single entry proves that there is exactly one such component and that
  // Instance points to it.
  EXPECT_EQ(world.FindObjectsOfType<LoadSceneManager>(true), std::vector<LoadSceneManager*>{LoadSceneManager::Instance});
  EXPECT_EQ(world.FindObjectsOfType<AudioSystem>(true), std::vector<AudioSystem*>{AudioSystem::Instance});
  EXPECT_EQ(world.FindObjectsOfType<AdManager>(true), std::vector<AdManager*>{AdManager::Instance});
  EXPECT_EQ(world.FindObjectsOfType<CloudManager>(true), std::vector<CloudManager*>{CloudManager::Instance});
  // One of each would also be left if the newcomers had won, so the addresses must be the old
  // ones.
  EXPECT_EQ(LoadSceneManager::Instance, loader);
  EXPECT_EQ(AudioSystem::Instance, audio);
  EXPECT_EQ(AdManager::Instance, ads);
  EXPECT_EQ(CloudManager::Instance, cloud);
}

TEST(Startup, RetryOnTheLostConnectionScreenRunsTheStartUpAgain) {
  StartupRun run;
  run.cloud->faults().Set(Services::CloudOperation::SignIn, Services::FaultAction::Fault("no network"));
  EXPECT_FALSE(run.StartUp());
  ASSERT_TRUE(run.LostConnectionShown());
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  EXPECT_TRUE(LoadSceneManager::Instance->_loadingTextTitle->text.starts_with("Connecting to Server"));

  // The fault has to go before the click, since the retry signs in again and would fail the same
  // way.
  run.cloud->faults().Clear();
  run.ButtonOn(run.Manager()._lostConnectionScreen.Get()).Click();
  EXPECT_FALSE(run.LostConnectionShown());
  ASSERT_TRUE(run.StepUntilLoaded());
  EXPECT_EQ(run.ActiveScene(), Scenes::BATTLE_SCENE);
}

TEST(Startup, TheDamagedProfileScreensButtonStartsANewProfile) {
  StartupRun run;
  run.StoreReturningPlayer(5);
  // The cloud is closed before its file is overwritten underneath it.
  run.cloud.reset();
  // SQLite could otherwise recover pages from the write-ahead log left beside the database.
  std::filesystem::remove(run.data.path() / "cloud.sqlite-wal");
  // 8192 bytes of x carry no SQLite header, so the file cannot be read as a database. The
  // temporary stream closes at the end of the statement, before the file is opened again.
  std::ofstream(run.data.path() / "cloud.sqlite", std::ios::trunc) << std::string(8192, 'x');
  run.cloud = std::make_unique<Services::Cloud>(run.data.path() / "cloud.sqlite");
  // The scenes were registered with a reference to the cloud that was just destroyed, so they are
  // registered again with the new one.
  Scenes::RegisterScenes(run.runtime.scenes(), *run.cloud);
  EXPECT_FALSE(run.StartUp());
  ASSERT_TRUE(run.Manager()._damagedProfileScreen->activeSelf());
  run.ButtonOn(run.Manager()._damagedProfileScreen.Get()).Click();
  ASSERT_TRUE(run.StepUntilLoaded());
  EXPECT_EQ(run.ActiveScene(), Scenes::BATTLE_SCENE) << "a new profile starts with the tutorial";
}

TEST(Startup, TheNewVersionScreensButtonOpensTheStorePage) {
  StartupRun run;
  // The inner quotes make the value a JSON string; 99.0 stands far above the running version.
  run.WriteJson("version", "\"99.0\"");
  EXPECT_FALSE(run.StartUp());
  ASSERT_TRUE(run.NewVersionShown());
  run.ButtonOn(run.Manager()._newVersionScreen.Get()).Click();
  EXPECT_EQ(run.opened, std::vector<std::string>{LoadSceneManager::Instance->storePageUrl});
}

}  // namespace
}  // namespace Valdrenn::Testing
