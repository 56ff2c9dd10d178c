/*
 * Runs the game from its start-up scene, leaves a battle for the menu so that an ad is asked for,
 * and then checks what ends the wait: closing the ad, a failure to show it, or a second load. Each
 * way the sources must get their sound back and the menu must come up.
 */
#include <gtest/gtest.h>

#include "game/scenes/Scenes.h"
#include "tests/game/app/ShellRun.h"

namespace Valdrenn::Testing {
namespace {

struct EndCase {
  const char* situation;
  const char* adFaults;
  bool closeByHand;
};

TEST(AdEnd, AClosedAdAndAnAdThatFailsToShowBothReleaseTheSceneChangeAndLoadTheNextAd) {
  const EndCase cases[] = {
      {"closed", "", true},
      {"failed to show", "show=fault:no fill", false},
  };
  for (const EndCase& test : cases) {
    SCOPED_TRACE(test.situation);
    ShellRun run;
    run.StoreReturningPlayer(ShellRun::FINISH);
    run.Start();
    run.StepSeconds(1);
    ASSERT_TRUE(run.Ad().IsLoaded());
    // The rule goes in after the first ad has loaded, so it touches only the showing; an empty
    // string adds none.
    if (*test.adFaults) {
      ASSERT_FALSE(Services::Ads::AdService::faults.Apply(test.adFaults));
    }
    run.runtime.scenes().LoadScene(Scenes::BATTLE_SCENE);

    run.Loader().LoadMenuScene();
    run.StepFrames(30);
    ASSERT_TRUE(run.SoundsMuted()) << "the ad was asked for";
    ASSERT_FALSE(AdManager::adFinished);
    if (test.closeByHand) run.AdCloseButton().Click();
    run.StepFrames(2);
    EXPECT_TRUE(AdManager::adFinished);
    EXPECT_EQ(run.ActiveScene(), Scenes::MENU_SCENE);
    EXPECT_FALSE(run.SoundsMuted());
    EXPECT_FALSE(run.Ad().IsLoaded()) << "the next ad is loading";
    run.StepSeconds(Services::Ads::AdService::settings.loadSeconds);
    EXPECT_TRUE(run.Ad().IsLoaded());
  }
}

TEST_F(ShellTest, ANewLoadDuringTheAdLetsTheSourcesFollowTheSwitchesAgain) {
  StoreReturningPlayer(FINISH);
  Start();
  StepSeconds(1);
  runtime.scenes().LoadScene(Scenes::BATTLE_SCENE);
  Loader().LoadMenuScene();
  StepFrames(30);
  ASSERT_TRUE(MusicMuted());
  // Both switches are on, so the second call must lift the ad's muting at once, before a frame is
  // stepped.
  Loader().LoadMenuScene();
  EXPECT_FALSE(SoundsMuted());
  EXPECT_FALSE(MusicMuted());
  FinishLoading();
  EXPECT_EQ(ActiveScene(), Scenes::MENU_SCENE);
}

}  // namespace
}  // namespace Valdrenn::Testing
