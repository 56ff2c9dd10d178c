/*
 * Drives a whole battle through BattleRun and checks what pausing does to it: the clock and mana
 * stand still, the panel shows, the sound is muted and the time scale drops to 0. The pause is
 * reached by the Escape button, by direct calls and by losing the window focus. Time scale, focus
 * and mute flags belong to the engine rather than to a test, so what one step leaves behind is
 * seen by the next.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/KeyBinding.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/app/Panel.h"
#include "game/hud/BattlePause.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

class BattlePauseTest : public ::testing::Test {
 protected:
  // Focus is global to the engine, so it is given back here, which also covers a test that ends
  // while unfocused.
  ~BattlePauseTest() override { Engine::Screen::SetFocused(true); }

  bool PanelShown() { return pause._panel->gameObject().activeSelf(); }
  // Looked up anew on each call, since the button behind Escape changes: pause, then Resume, then
  // the defeat button of the result.
  static Engine::Button& Escape() { return *Engine::KeyBinding::ButtonFor("Escape"); }
  static bool SoundsMuted() { return AudioSystem::Instance->sounds->mute(); }
  static bool MusicMuted() { return AudioSystem::Instance->music->mute(); }

  BattleRun run;
  // Must stay declared after `run`: members are built in this order, and the search needs the
  // world of a running battle.
  Levels::BattlePause& pause = *Engine::World::Current().FindObjectOfType<Levels::BattlePause>();
};

TEST_F(BattlePauseTest, EscapePausesTheBattleAndEscapeAgainResumesIt) {
  run.StepSeconds(2);
  const int clock = run.Match().timer();
  const int mana = run.Army().ManaCount();

  Escape().Click();
  EXPECT_TRUE(pause.isPaused());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  run.Step(120);  // two seconds of frames: nothing of the battle moves
  EXPECT_EQ(run.Match().timer(), clock);
  EXPECT_EQ(run.Army().ManaCount(), mana);

  // Earlier plays are dropped, so the count of 1 below belongs to the second press alone.
  Engine::Audio::recording().Clear();
  Escape().Click();  // now the panel's Resume, drawn over the pause button
  EXPECT_EQ(BattleRun::Plays("click_soft"), 1) << "the click of every close";
  EXPECT_FALSE(pause.isPaused());
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  run.Step(40);
  EXPECT_FALSE(PanelShown());
  EXPECT_GT(run.Army().ManaCount(), mana);
}

TEST_F(BattlePauseTest, LeavingFromThePauseIsADefeatAndAnEndedBattleCannotBePaused) {
  const int rating = SaveSystem::Rating();
  pause.Pause();
  pause.Leave();
  EXPECT_FALSE(pause.isPaused());
  EXPECT_TRUE(run.Hud()._losePopup->gameObject().activeSelf());
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  EXPECT_LE(SaveSystem::Rating(), rating);

  pause.Pause();
  EXPECT_FALSE(pause.isPaused());
  EXPECT_EQ(&Escape(), run.Match()._defeatButton) << "Escape leads on from the result";
}

TEST_F(BattlePauseTest, LosingTheFocusPausesAndSilencesAndItsReturnResumesOnlyThatPause) {
  struct Case {
    const char* name;
    bool pausedBefore;
  };
  // Both cases use the same battle, so each must end with Resume() or the next would start paused.
  for (const Case test : {Case{"playing", false}, Case{"paused by the player", true}}) {
    SCOPED_TRACE(test.name);
    if (test.pausedBefore) pause.Pause();
    Engine::Screen::SetFocused(false);
    run.Step();
    EXPECT_TRUE(pause.isPaused());
    EXPECT_TRUE(SoundsMuted());
    EXPECT_TRUE(MusicMuted());

    Engine::Screen::SetFocused(true);
    run.Step();
    EXPECT_EQ(pause.isPaused(), test.pausedBefore) << "a pause the player made stays";
    EXPECT_FALSE(SoundsMuted());
    EXPECT_FALSE(MusicMuted());
    pause.Resume();
  }
}

TEST_F(BattlePauseTest, TheSwitchesTurnSoundsAndMusicOffAndOnAndSayWhich) {
  pause.Pause();
  pause.ToggleSounds();
  EXPECT_FALSE(SaveSystem::isSoundsOn());
  EXPECT_TRUE(SoundsMuted());
  EXPECT_EQ(pause._soundLabel->text, "Sounds: off");
  pause.ToggleMusic();
  EXPECT_TRUE(MusicMuted());
  EXPECT_EQ(pause._musicLabel->text, "Music: off");
  pause.ToggleSounds();
  EXPECT_FALSE(SoundsMuted());
  EXPECT_EQ(pause._soundLabel->text, "Sounds: on");
}

}  // namespace
}  // namespace Valdrenn::Testing
