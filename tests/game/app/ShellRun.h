#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/app/AdManager.h"
#include "game/app/AudioSystem.h"
#include "game/app/LoadSceneManager.h"
#include "game/profile/SaveSystem.h"
#include "game/scenes/StartupScene.h"
#include "services/ads/AdService.h"
#include "services/ads/HouseAdScreen.h"
#include "tests/game/profile/ProfileTesting.h"

namespace Valdrenn::Testing {

// A game run from the real start-up scene, with empty menu and battle scenes, so the scene loader, the music and
// the ads show on their own: manual clock, seeded generator, fresh data folder, cloud and ad service.
class ShellRun : public GameRun {
 public:
  static constexpr int FINISH = static_cast<int>(SaveSystem::TutorialStage::Finish);

  ShellRun() {
    Services::Ads::AdService::Reset();
    Engine::Audio::recording().Clear();
    runtime.scenes().Register(0, "StartUp", [this] { Scenes::BuildStartupScene(*cloud); });
  }
  ~ShellRun() { Services::Ads::AdService::Reset(); }

  // Starts the game and steps until its first scene change has completed (the ad has loaded by then).
  void Start() {
    Boot(0);
    FinishLoading();
  }
  // Steps until the scene change under way has completed; fails when it takes longer than `limitSeconds`.
  void FinishLoading(double limitSeconds = 12) {
    for (int frame = 0; !Loader().isCompleteLoading; ++frame) {
      if (frame > limitSeconds * 60) {
        ADD_FAILURE() << "the scene change did not complete; title " << Title();
        return;
      }
      StepFrames(1);
    }
  }
  void StepSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds * 60))); }
  // Frames until the active scene is `scene` (at most `limitFrames`; more means it never came).
  int FramesUntilScene(int scene, int limitFrames) {
    int frames = 0;
    while (ActiveScene() != scene && frames <= limitFrames) {
      StepFrames(1);
      ++frames;
    }
    return frames;
  }

  LoadSceneManager& Loader() { return *LoadSceneManager::Instance; }
  AudioSystem& Audio() { return *AudioSystem::Instance; }
  const Services::Ads::InterstitialAd& Ad() { return *AdManager::Instance->interstitialAd(); }
  const std::string& Title() { return Loader()._loadingTextTitle->text; }
  bool LoadingScreenShown() { return Loader()._loadingScreen->gameObject().activeSelf(); }
  bool SoundsMuted() { return Audio().sounds->mute(); }
  bool MusicMuted() { return Audio().music->mute(); }
  // The close button of the house advertisement that shows.
  Engine::Button& AdCloseButton() {
    Engine::GameObject* screen = runtime.world().Find(Services::Ads::HouseAdScreen::NAME);
    EXPECT_NE(screen, nullptr) << "no advertisement shows";
    return *screen->GetComponentInChildren<Engine::Button>();
  }
};

class ShellTest : public ::testing::Test, public ShellRun {};

}  // namespace Valdrenn::Testing
