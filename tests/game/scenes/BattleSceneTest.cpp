/*
 * Plays whole battles in the running game, through the buttons the player would press, and checks
 * what the end of a battle pays, shows and saves. The key bindings tie the tests together: Escape
 * presses Pause during play, then the button of whichever end panel is open. Both endings stop
 * time, so the tests check the figures first and then press Escape to see that the menu can still
 * be reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/app/Panel.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/hud/HudTesting.h"

namespace Valdrenn::Testing {
namespace {

// A snapshot of both figures; the difference between two of them is what a battle paid.
struct Rewards {
  int gold, rating;
  static Rewards Now() { return {SaveSystem::Gold(), SaveSystem::Rating()}; }
};

TEST(BattleScene, KeysPressTheCardAndModeButtonsAndEscapeThePauseWhileNoPopupIsOpen) {
  WholeGame run(BattleRun::Player());
  // Listed in the order of the match's _buttons, since key i is compared with button i: four cards
  // first, then the three modes.
  const char* keys[] = {"1", "2", "3", "4", "T", "D", "A"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(Engine::KeyBinding::ButtonFor(keys[i]), run.Match()._buttons[static_cast<std::size_t>(i)]) << keys[i];
  Engine::Button* escape = Engine::KeyBinding::ButtonFor("Escape");
  ASSERT_NE(escape, nullptr);
  EXPECT_EQ(escape->gameObject().name(), "Pause") << "no popup is open";
}

TEST(BattleScene, ThePlayerHiresMeleeCardsAttacksAndTakesTheBotsTower) {
  WholeGame run(PlayerWith({1, 3, 4, 2}));  // Spearman, Shieldbearer, Boar Rider; the archers stay out
  const Rewards before = Rewards::Now();
  Levels::LevelUI& hud = run.Hud();
  ButtonOf("A").Click();
  ASSERT_EQ(run.Army().CurrentMode(), Gameplay::Towers::Army::Mode::Attack);

  const bool ended = run.PlayUntilTheEnd(170, [] {
    // Keys follow deck places, not card numbers: 1, 2 and 3 press cards 1, 3 and 4, and card 2 in
    // the fourth place is never pressed.
    for (const char* card : {"1", "2", "3"}) ButtonOf(card).Click();
  });
  ASSERT_TRUE(ended) << "the bot's tower still has " << run.Bot().tower->CurrentHealth();
  EXPECT_FALSE(run.Bot().tower->IsAlive());
  EXPECT_TRUE(run.Army().tower->IsAlive());
  EXPECT_FALSE(run.Match().isExtraTime()) << "won by fighting, not by the clock";

  // Complete: paid once, time stopped, the won panel shown with the figures paid.
  const Rewards after = Rewards::Now();
  // The gold may be anything from 8 to 11, so the panel's text is compared with the sum really
  // paid.
  EXPECT_GE(after.gold - before.gold, 8);
  EXPECT_LE(after.gold - before.gold, 11);
  EXPECT_EQ(after.rating - before.rating, 10);
  EXPECT_EQ(hud._rewardGoldText->text, "+" + std::to_string(after.gold - before.gold));
  EXPECT_EQ(hud._rewardExperienceText->text, "+10");
  EXPECT_EQ(hud._rewardRatingText->text, "+10");
  EXPECT_EQ(hud._completeNewRatingText->text, std::to_string(after.rating));
  EXPECT_TRUE(hud._completePopup->gameObject().activeSelf());
  EXPECT_FALSE(hud._losePopup->gameObject().activeSelf());
  // Many frames pass after the end so that a second payment or a repeated sound would show.
  run.StepFrames(180);
  EXPECT_EQ(BattleRun::Plays(run.Match().completeSound.name), 1);
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  EXPECT_EQ(Rewards::Now().gold, after.gold);
  EXPECT_EQ(Rewards::Now().rating, after.rating);
  run.Settle();
  EXPECT_EQ(run.Read(run.ProfilePath("gold")), after.gold);
  EXPECT_EQ(run.Read(run.ProfilePath("rating")), after.rating);

  // Its button (Escape) leads on to the menu through the scene loader.
  ASSERT_EQ(Engine::KeyBinding::ButtonFor("Escape"), run.Match()._completeButton);
  ButtonOf("Escape").Click();
  EXPECT_TRUE(run.StepUntilScene(Scenes::MENU_SCENE));
}

TEST(BattleScene, LosingTheTowerShowsTheRatingLostAndLeadsToTheMenu) {
  WholeGame run(BattleRun::Player(1, 120));  // the loss is 2
  run.StepFrames(30);
  // Exactly the health left, enough to bring the tower down; the next frame lets the match react.
  // A rating of 120 less 2 gives 118.
  run.Army().tower->TakeDamage(run.Army().tower->CurrentHealth());
  run.StepFrames(1);

  EXPECT_EQ(Engine::Time::timeScale(), 0);
  Levels::LevelUI& hud = run.Hud();
  EXPECT_TRUE(hud._losePopup->gameObject().activeSelf());
  EXPECT_FALSE(hud._completePopup->gameObject().activeSelf());
  EXPECT_EQ(hud._loseRatingText->text, "-2");
  EXPECT_EQ(hud._loseNewRatingText->text, "118");
  EXPECT_EQ(SaveSystem::Rating(), 118);

  ASSERT_EQ(Engine::KeyBinding::ButtonFor("Escape"), run.Match()._defeatButton);
  ButtonOf("Escape").Click();
  EXPECT_TRUE(run.StepUntilScene(Scenes::MENU_SCENE));
}

}  // namespace
}  // namespace Valdrenn::Testing
