/*
 * Steps the game frame by frame from its start-up scene and checks how the scene loader changes
 * between menu and battle. Most tests store a returning player first, then start the game, put a
 * scene in place directly through the runtime, and ask the loader for the change under test. What
 * the loader does is read from outside: the active scene, the title, the loading screen, the mute
 * states and the ad. Waits are counted in frames at 60 to the second, so the expected times are
 * exact or tightly bounded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/scenes/Scenes.h"
#include "tests/game/app/ShellRun.h"

namespace Valdrenn::Testing {
namespace {

using Scenes::BATTLE_SCENE;
using Scenes::MENU_SCENE;

constexpr int SCREEN_FRAMES = 30;  // the loader's 0.5 s of real time

User AdFreePlayer() {
  User user;
  user.isRemoveAd = true;
  return user;
}

TEST_F(ShellTest, LeavingABattleForTheMenuShowsTheAdWithBothSourcesMutedAndLoadsTheMenuOnlyAfterIt) {
  StoreReturningPlayer(FINISH);
  // Stored before the start, with the sounds left on, so that the two sources must differ once the
  // ad closes; unmuting both alike would fail the check on the music.
  SaveSystem::SetIsMusicOn(false);
  Start();
  StepSeconds(1);
  ASSERT_EQ(ActiveScene(), MENU_SCENE);
  ASSERT_TRUE(Ad().IsLoaded());
  // Goes round the loader, so the change to the menu below is the only one it has under way.
  runtime.scenes().LoadScene(BATTLE_SCENE);

  Loader().LoadMenuScene();
  StepFrames(SCREEN_FRAMES);
  ASSERT_TRUE(Ad().IsShowing());
  EXPECT_TRUE(SoundsMuted());
  EXPECT_TRUE(MusicMuted());
  // Far longer than the half second a load without an ad takes, so only the open ad can be holding
  // the menu back.
  StepSeconds(10);
  EXPECT_EQ(ActiveScene(), BATTLE_SCENE) << "the menu waits for the ad";
  EXPECT_TRUE(SoundsMuted());

  AdCloseButton().Click();
  StepFrames(1);
  EXPECT_FALSE(SoundsMuted()) << "the sound switch is on";
  EXPECT_TRUE(MusicMuted()) << "the music switch is off";
  EXPECT_EQ(ActiveScene(), MENU_SCENE);
}

struct NoAdCase {
  const char* situation;
  int stage;
  User user;
  const char* adFaults;  // rules for the ad service; empty for none
  int from;
  int to;
};

TEST(SceneChangesWithoutAd, NeitherShowAnAdNorMuteNorWait) {
  const NoAdCase cases[] = {
      {"ad-free mode", ShellRun::FINISH, AdFreePlayer(), "", BATTLE_SCENE, MENU_SCENE},
      {"no ad loaded", ShellRun::FINISH, User{}, "load=never", BATTLE_SCENE, MENU_SCENE},
      {"before the tutorial's end", ShellRun::FINISH - 1, User{}, "", BATTLE_SCENE, MENU_SCENE},
      {"battle to battle", ShellRun::FINISH, User{}, "", BATTLE_SCENE, BATTLE_SCENE},
      {"menu to battle", ShellRun::FINISH, User{}, "", MENU_SCENE, BATTLE_SCENE},
  };
  for (const NoAdCase& test : cases) {
    SCOPED_TRACE(test.situation);
    // Each case gets its own run, whose constructor resets the ad service before the case's fault
    // rules are applied.
    ShellRun run;
    if (*test.adFaults) {
      // Must come before Start, because the ad loads while the game starts.
      ASSERT_FALSE(Services::Ads::AdService::faults.Apply(test.adFaults));
    }
    run.StoreReturningPlayer(test.stage, test.user);
    run.Start();
    run.StepSeconds(1);
    run.runtime.scenes().LoadScene(test.from);

    if (test.to == BATTLE_SCENE) {
      run.Loader().LoadLevelScene();
    } else {
      run.Loader().LoadMenuScene();
    }
    bool everShown = false, everMuted = false;
    // The limit of 600 frames covers the slowest case, a battle after the tutorial: up to 8 * 60 +
    // 30 + 1 = 511 frames to the scene, then the fade. The loop also needs the load call to clear
    // isCompleteLoading at once, or it would end before its first step.
    for (int frame = 0; frame < 10 * 60 && !run.Loader().isCompleteLoading; ++frame) {
      run.StepFrames(1);
      // Gathered over the frames, so an ad or a mute that lasts a single frame still counts.
      everShown |= run.Ad().IsShowing();
      everMuted |= run.SoundsMuted() || run.MusicMuted();
    }
    EXPECT_FALSE(everShown);
    EXPECT_FALSE(everMuted);
    EXPECT_EQ(run.ActiveScene(), test.to);
  }
}

TEST(SceneChangesWithoutAd, ToTheMenuTheLoadStartsAfterHalfASecond) {
  ShellRun run;
  run.StoreReturningPlayer(ShellRun::FINISH, AdFreePlayer());
  run.Start();
  run.runtime.scenes().LoadScene(BATTLE_SCENE);
  run.Loader().LoadMenuScene();
  // A scene that does not come gives 101 here, so equality demands the swap in exactly the 30th
  // frame.
  EXPECT_EQ(run.FramesUntilScene(MENU_SCENE, 100), SCREEN_FRAMES);
  EXPECT_TRUE(run.LoadingScreenShown());
  EXPECT_FALSE(run.Loader().isCompleteLoading);
  run.StepFrames(SCREEN_FRAMES + 1);  // the screen fades out in the frame after the swap
  EXPECT_TRUE(run.Loader().isCompleteLoading);
  EXPECT_FALSE(run.LoadingScreenShown()) << "faded out and hidden";
}

struct PauseCase {
  int stage;
  const char* title;  // a tutorial battle is not announced as a search for an opponent
  int minFrames;      // until the battle scene is active
  int maxFrames;
};

// The title is read before the first step, so it must be right from the call on. With the tutorial
// finished, the range is 2 * 60 + 30 = 150 to 8 * 60 + 30 + 1 = 511 frames; earlier stages take
// the bare 30.
TEST(Matchmaking, OnlyAfterTheTutorialABattleWaitsTwoToEightSecondsBeforeTheLoad) {
  const PauseCase cases[] = {
      {0, "Loading.", SCREEN_FRAMES, SCREEN_FRAMES},
      {1, "Loading.", SCREEN_FRAMES, SCREEN_FRAMES},
      {ShellRun::FINISH - 1, "Searching for Opponent.", SCREEN_FRAMES, SCREEN_FRAMES},
      {ShellRun::FINISH, "Searching for Opponent.", 2 * 60 + SCREEN_FRAMES, 8 * 60 + SCREEN_FRAMES + 1},
  };
  for (const PauseCase& test : cases) {
    SCOPED_TRACE(test.stage);
    ShellRun run;
    run.StoreReturningPlayer(test.stage);
    run.Start();
    run.runtime.scenes().LoadScene(MENU_SCENE);
    run.Loader().LoadLevelScene();
    EXPECT_EQ(run.Title(), test.title);
    const int frames = run.FramesUntilScene(BATTLE_SCENE, 10 * 60);
    EXPECT_GE(frames, test.minFrames);
    EXPECT_LE(frames, test.maxFrames);
  }
}

TEST_F(ShellTest, TheMatchmakingPauseStandsStillWhileGameTimeDoes) {
  StoreReturningPlayer(FINISH);
  Start();
  Loader().LoadLevelScene();
  Engine::Time::SetTimeScale(0);
  // Longer than the longest pause of 8 s, so a pause counted in real time would have ended and
  // loaded the battle.
  StepSeconds(20);
  EXPECT_EQ(ActiveScene(), MENU_SCENE);
  Engine::Time::SetTimeScale(1);
  EXPECT_LE(FramesUntilScene(BATTLE_SCENE, 9 * 60), 8 * 60 + SCREEN_FRAMES + 1);
}

TEST_F(ShellTest, TheTitleCyclesItsDotsEvery200MillisecondsUntilTheFirstSceneChange) {
  // A sign-in that does not finish keeps the start-up waiting under its own title. That is why
  // Boot is called here and not Start, which would wait for the first scene change and fail.
  cloud->faults().Set(Services::CloudOperation::SignIn, Services::FaultAction::Never());
  Boot(0);
  const char* dots[] = {".", "..", "..."};
  for (int frame = 0; frame < 80; ++frame) {
    // 200 ms are 12 frames: frame 35 gives 35 / 12 % 3 = 2, three dots, and frame 36 gives 0, one
    // dot again. Eighty frames take in two full cycles of 36.
    ASSERT_EQ(Title(), std::string("Connecting to Server") + dots[frame / 12 % 3]) << "after " << frame << " frames";
    StepFrames(1);
  }
  Loader().LoadMenuScene();
  EXPECT_EQ(Title(), "Loading.");
  StepFrames(12);
  EXPECT_EQ(Title(), "Loading..");
}

TEST_F(ShellTest, TheLoadingScreenFadesOutOverTheNextSceneWithoutItsWords) {
  StoreReturningPlayer(FINISH, AdFreePlayer());
  Start();
  runtime.scenes().LoadScene(BATTLE_SCENE);
  Loader().LoadMenuScene();
  const auto wordsShown = [this] {
    return Loader()._loadingScreen->gameObject().GetComponentInChildren<Engine::Text>();
  };
  StepFrames(SCREEN_FRAMES - 1);  // faded in, before the load
  EXPECT_TRUE(wordsShown()) << "the title shows while the screen hides the scenes";
  const Engine::CanvasGroup& group = *Loader()._loadingScreen->GetComponent<Engine::CanvasGroup>();
  FramesUntilScene(MENU_SCENE, 60);
  int fadeFrames = 0;
  for (int frame = 0; frame < 60; ++frame) {
    StepFrames(1);
    // Frames with the screen hidden or still opaque are passed over, so only those where the next
    // scene shows through are judged.
    if (!LoadingScreenShown() || group.alpha() >= 1) continue;
    ++fadeFrames;
    EXPECT_FALSE(wordsShown()) << "frame " << frame;
  }
  // Without this the test would pass when the loop met no half-transparent frame at all.
  EXPECT_GT(fadeFrames, 0);
  Loader().LoadLevelScene();
  EXPECT_FALSE(wordsShown()) << "not over the old scene as the screen fades in";
  StepFrames(SCREEN_FRAMES);
  EXPECT_TRUE(wordsShown()) << "the next scene change shows them again once the screen covers the scenes";
}

TEST_F(ShellTest, ANewLoadCallsOffTheSceneChangeUnderWay) {
  StoreReturningPlayer(FINISH, AdFreePlayer());
  Start();
  runtime.scenes().LoadScene(BATTLE_SCENE);
  Loader().LoadLevelScene();
  // Less than the shortest pause of 2 s, so the battle load is still to come when the menu is
  // asked for.
  StepSeconds(1);  // in the matchmaking pause
  Loader().LoadMenuScene();
  EXPECT_EQ(Title(), "Loading.");
  FinishLoading();
  EXPECT_EQ(ActiveScene(), MENU_SCENE);
  // Outlasts whatever was left of a pause of at most 8 s, so a battle load that was still alive
  // would show by now.
  StepSeconds(10);
  EXPECT_EQ(ActiveScene(), MENU_SCENE) << "the battle load was called off";
}

}  // namespace
}  // namespace Valdrenn::Testing
