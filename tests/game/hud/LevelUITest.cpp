/*
 * Drives a battle through its key-bound buttons and checks what the HUD shows in reply: texts,
 * card slots, bar colours, clock and mode tints. A test first builds a BattleRun or WholeGame,
 * since Slot and the HUD are reached through the live LevelUI instance. It then clicks or calls
 * the HUD, steps frames or seconds, and compares the widgets with the expected figures.
 * SlotsConsistent and FlashSteps hold the two rules that need more than one value: which parts of
 * a slot change together, and which reds a flash paints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/app/Panel.h"
#include "tests/game/hud/HudTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::Towers::Army;

// Both bars share this resting colour. A flash moves only the red channel, so the 0.7 alpha has to
// hold all the way through it.
constexpr Engine::Color BAR_AT_REST{0, 0, 0, 0.7f};
constexpr Engine::Color MODE_ACTIVE{1, 0.82f, 0.3f, 1};
constexpr Engine::Color MODE_INACTIVE{1, 1, 1, 1};

TEST(BattleHud, TheFirstFrameShowsStartingFiguresNamePlatesAndTheDeckInItsSlots) {
  const std::vector<int> deck{1, 5, 11, 2};
  // Frames stand in deck order, one for each slot: card 5 has silver, card 11 gold, and cards 1
  // and 2 bronze.
  const std::vector<std::string> frames{"frames/bronze", "frames/silver", "frames/gold", "frames/bronze"};
  BattleRun run(BattleRun::NORMAL_BATTLE, PlayerWith(deck));
  Levels::LevelUI& hud = run.Hud();

  EXPECT_EQ(hud._manaText->text, "100");
  EXPECT_EQ(hud._armyCountText->text, "0/20");
  EXPECT_EQ(hud._playerUserName->text, "Ravel");
  EXPECT_EQ(hud._playerLevel->text, "1");
  // The bot's name and level are not set by this test, so they are only required to be filled in.
  EXPECT_FALSE(hud._enemyUserName->text.empty());
  EXPECT_FALSE(hud._enemyLevel->text.empty());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    Menu::HeroCardUI& slot = Slot(i);
    const Card& card = BattleRun::CardOf(deck[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(slot.gameObject().activeSelf());
    EXPECT_EQ(slot.manaCost->text, std::to_string(card.stats.manaCost));
    EXPECT_EQ(slot.title->text, card.name);
    EXPECT_EQ(slot.icon->sprite, card.icon);
    EXPECT_EQ(slot.frame->sprite, frames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(slot.counter->text, "");
    EXPECT_FALSE(slot.cancelButton->activeSelf());
    EXPECT_EQ(slot.cooldownCircle->fillAmount(), 0);
  }
}

TEST(BattleHud, ADeckOfThreeCardsHidesTheFourthSlot) {
  // A profile's deck always has four cards; a deck preset on the scene's army may have fewer.
  WholeGame run(BattleRun::Player(), [] {
    auto& army = *Engine::World::Current().FindObjectOfType<Gameplay::Towers::PlayerArmy>();
    for (int id : {1, 2, 3}) army.myCards.push_back(&BattleRun::CardOf(id));
  });
  // The fourth slot is switched off but still in the list, so Slot(3) can be asked for without
  // at() throwing.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(i).gameObject().activeSelf(), i < 3) << i;
  EXPECT_EQ(Slot(2).title->text, BattleRun::CardOf(3).name);
}

// Counter empty, cancel button hidden and circle empty go together.
::testing::AssertionResult SlotsConsistent() {
  // A queued card needs a fill above 0 and at most 1; an idle one needs exactly the opposite on
  // all three parts. The first slot that breaks this ends the check and is named in the failure
  // with the game time.
  for (int i = 0; i < 4; ++i) {
    Menu::HeroCardUI& slot = Slot(i);
    const bool queued = !slot.counter->text.empty();
    const float fill = slot.cooldownCircle->fillAmount();
    if (slot.cancelButton->activeSelf() != queued || (fill > 0) != queued || fill > 1) {
      return ::testing::AssertionFailure() << "slot " << i << " at " << Engine::Time::time() << " s: counter \""
                                           << slot.counter->text << "\", cancel "
                                           << slot.cancelButton->activeSelf() << ", fill " << fill;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(BattleHud, CountersCancelButtonsAndCooldownCirclesFollowHiringSpawningAndCancelling) {
  // The Spearman in slots 0 and 1: a deck a stored profile cannot hold (it is mended when read), set in memory.
  BattleRun run(BattleRun::NORMAL_BATTLE, PlayerWith({1, 2, 3, 4}), [](MainSettings&) {
    CloudManager::Instance->userData->deck = {1, 1, 2, 3};
  });
  Levels::LevelUI& hud = run.Hud();

  ButtonOf("1").Click();
  ButtonOf("2").Click();  // the same card from its second slot
  // The counter goes by card, not by slot: one click on each slot makes 2 in both. Two Spearmen at
  // 20 mana leave 100 - 40 = 60 and take two of the 20 places.
  EXPECT_EQ(Slot(0).counter->text, "2");
  EXPECT_EQ(Slot(1).counter->text, "2");
  EXPECT_EQ(hud._manaText->text, "60");
  EXPECT_EQ(hud._armyCountText->text, "2/20");
  ASSERT_TRUE(SlotsConsistent());

  // Both come out one cooldown after the other; the counter steps down with each.
  std::vector<std::string> shown{Slot(0).counter->text};
  // A fill is never above 1, so starting from 1 lets the first comparison pass whatever the circle
  // shows.
  float lastFill = 1;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    run.Step();
    ASSERT_TRUE(SlotsConsistent());
    ASSERT_EQ(Slot(0).counter->text, Slot(1).counter->text);
    ASSERT_EQ(Slot(0).cooldownCircle->fillAmount(), Slot(1).cooldownCircle->fillAmount());
    // When the counter changes, the circle may fill up again for the next unit, so that frame is
    // not compared with the last one. The new fill then becomes the mark for the frames that
    // follow.
    if (Slot(0).counter->text != shown.back()) {
      shown.push_back(Slot(0).counter->text);
    } else if (!shown.back().empty()) {
      ASSERT_LE(Slot(0).cooldownCircle->fillAmount(), lastFill) << "the circle empties as the unit gets ready";
    }
    lastFill = Slot(0).cooldownCircle->fillAmount();
  }
  // Each change is recorded once, after the starting "2". Two units leaving in the same frame
  // would skip the "1" and fail here.
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", ""}));
  EXPECT_EQ(hud._armyCountText->text, "2/20") << "the places stay taken by the units in the field";

  // Cancelling gives back one queued unit at a time, with its mana and places.
  ButtonOf("3").Click();
  ButtonOf("3").Click();
  EXPECT_EQ(Slot(2).counter->text, "2");
  EXPECT_EQ(hud._armyCountText->text, "4/20");
  run.Step(10);  // the head gathers time
  ASSERT_TRUE(SlotsConsistent());
  Engine::Button& cancel = *Slot(2).cancelButton->GetComponent<Engine::Button>();
  // Mana is read after the steps because it grows with time. No frame runs between this reading
  // and the two cancels, so the refunds can be compared exactly.
  const int mana = std::stoi(hud._manaText->text);
  // Slot 2 holds card 2, as the deck in memory is {1, 1, 2, 3}.
  const int archerCost = BattleRun::CardOf(2).stats.manaCost;
  cancel.Click();
  EXPECT_EQ(Slot(2).counter->text, "1");
  EXPECT_EQ(hud._manaText->text, std::to_string(mana + archerCost));
  ASSERT_TRUE(SlotsConsistent());
  cancel.Click();
  EXPECT_EQ(Slot(2).counter->text, "");
  EXPECT_EQ(hud._manaText->text, std::to_string(mana + 2 * archerCost));
  EXPECT_EQ(hud._armyCountText->text, "2/20");
  // More frames after the queue is empty would bring out a counter, button or circle that comes
  // back after the cancel.
  run.Step(60);
  ASSERT_TRUE(SlotsConsistent());
}

// The red values a flash paints, step by step, on a bar at rest.
std::vector<float> FlashSteps() {
  // The rise paints 0.1, 0.22, 0.34, 0.46, 0.58, 0.70 and 0.82, stopping at the first value of 0.8
  // or more. By then red has already moved on to 0.94, so the fall starts at 0.84, above the last
  // rising step, and goes down by 0.1 to 0.04. A closing 0 makes 17 steps in all.
  std::vector<float> steps;
  float red = 0.1f;
  for (; steps.empty() || steps.back() < 0.8f; red += 0.12f) steps.push_back(red);
  for (red -= 0.1f; red > 0; red -= 0.1f) steps.push_back(red);
  steps.push_back(0);
  return steps;
}

TEST(BattleHud, ARefusedHireFlashesTheManaBarRedAndLeavesItAtRest) {
  BattleRun run;
  Levels::LevelUI& hud = run.Hud();
  for (int i = 0; i < 5; ++i) ButtonOf("1").Click();  // 5 x 20 mana
  ASSERT_EQ(hud._manaText->text, "0");
  EXPECT_EQ(hud._manaBar->color, BAR_AT_REST);

  ButtonOf("1").Click();
  EXPECT_EQ(Slot(0).counter->text, "5") << "refused";
  EXPECT_EQ(BattleRun::Plays("highlight"), 1);
  std::vector<float> painted;
  for (int frame = 0; frame < 60; ++frame) {
    run.Step();
    // A red is stored only when it differs from the last one, so a step held over several frames
    // counts once. Neighbouring steps all differ, the closest being 0.82 and 0.84, so none is
    // lost.
    if (hud._manaBar->color.r != (painted.empty() ? 0 : painted.back())) painted.push_back(hud._manaBar->color.r);
    ASSERT_EQ(hud._manaBar->color.a, 0.7f);
    ASSERT_EQ(hud._armyCounter->color, BAR_AT_REST);
  }
  const std::vector<float> expected = FlashSteps();
  // The sizes must match before the loop, which indexes painted by the length of expected.
  ASSERT_EQ(painted.size(), expected.size()) << ::testing::PrintToString(painted);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(painted[i], expected[i], 1e-4) << "step " << i;
  EXPECT_EQ(hud._manaBar->color, BAR_AT_REST);
}

TEST(BattleHud, RefusalsInQuickSuccessionRestartTheFlashAndTheBarEndsAtRest) {
  BattleRun run;
  Levels::LevelUI& hud = run.Hud();
  for (int i = 0; i < 5; ++i) ButtonOf("1").Click();
  float brightest = 0;
  for (int refusal = 0; refusal < 4; ++refusal) {
    // Mana comes in 2 at a time; the Spearman costs 20, so every press is refused.
    ButtonOf("1").Click();
    for (int frame = 0; frame < 9; ++frame) {
      run.Step();
      // The maximum runs over all 36 frames. Staying under 0.8 means that no flash got as far as
      // the seventh step of the rise, 0.82.
      brightest = std::max(brightest, hud._manaBar->color.r);
    }
  }
  EXPECT_EQ(BattleRun::Plays("highlight"), 4);
  EXPECT_LT(brightest, 0.8f) << "each press restarted the rise";
  run.Step(60);
  EXPECT_EQ(hud._manaBar->color, BAR_AT_REST);
}

TEST(BattleHud, AFlashOnTheOtherBarCallsOffTheRunningOneAndBothBarsEndAtRest) {
  BattleRun run;
  Levels::LevelUI& hud = run.Hud();
  hud.HighlightManaBar();
  run.Step(12);
  // Red above 0.2 means the flash is past its first step of 0.1. Without this check the second
  // call might have nothing to call off, and the test would pass for no reason.
  ASSERT_GT(hud._manaBar->color.r, 0.2f) << "the mana bar's flash is rising";
  hud.HighlightArmyCounter();
  run.Step(60);
  EXPECT_EQ(hud._manaBar->color, BAR_AT_REST);
  EXPECT_EQ(hud._armyCounter->color, BAR_AT_REST);
}

TEST(BattleHud, TheClockShowsMinutesAndTwoDigitSecondsAndTicksThroughTheLastThirty) {
  BattleRun run;
  HoldStill(run.Bot());  // nothing ends the battle early
  Levels::LevelUI& hud = run.Hud();
  struct Sample {
    double at;  // seconds since the battle's first frame
    const char* clock;
    int ticks, tocks;
  };
  // Samples fall on half seconds, away from the moment the clock changes. The time left is rounded
  // up: at 55.5 s, 180 - 55.5 = 124.5 shows as 2:05. From 0:30 on, even seconds tick and odd ones
  // tock, so at 0:09 the 22 seconds from 30 down to 9 have made 11 of each.
  const Sample samples[] = {{0.5, "3:00", 0, 0},   {55.5, "2:05", 0, 0},  {120.5, "1:00", 0, 0},
                            {149.5, "0:31", 0, 0}, {150.5, "0:30", 1, 0}, {151.5, "0:29", 1, 1},
                            {171.5, "0:09", 11, 11}, {175.5, "0:05", 13, 13}, {179.5, "0:01", 15, 15}};
  double elapsed = 0;
  for (const Sample& sample : samples) {
    // StepSeconds takes a duration, so the time already played is subtracted from the sample's
    // moment.
    run.StepSeconds(static_cast<float>(sample.at - elapsed));
    elapsed = sample.at;
    SCOPED_TRACE(sample.clock);
    EXPECT_EQ(hud._timerText->text, sample.clock);
    EXPECT_EQ(BattleRun::Plays("tick"), sample.ticks);
    EXPECT_EQ(BattleRun::Plays("tock"), sample.tocks);
    EXPECT_FALSE(hud._extraTimeText->activeSelf());
    EXPECT_FALSE(hud._arrowUp->activeSelf());
  }

  run.StepSeconds(static_cast<float>(181 - elapsed));
  EXPECT_TRUE(run.Match().isExtraTime());
  EXPECT_EQ(hud._timerText->text, "2:00");
  EXPECT_TRUE(hud._extraTimeText->activeSelf());
  EXPECT_TRUE(hud._arrowUp->activeSelf());
  EXPECT_EQ(BattleRun::Plays("tick"), 15) << "no tick before the last 30 s of extra time";

  // The last 30 s of extra time tick and tock in the same way.
  run.StepSeconds(270.5f - 181);
  // Extra time lasts 120 s after the first 180, so 300 - 270.5 = 29.5 s are left, shown as 0:30.
  // The sound counts carry on from the 15 of normal time.
  EXPECT_EQ(hud._timerText->text, "0:30");
  EXPECT_EQ(BattleRun::Plays("tick"), 16);
  EXPECT_EQ(BattleRun::Plays("tock"), 15);
  run.StepSeconds(1);
  EXPECT_EQ(hud._timerText->text, "0:29");
  EXPECT_EQ(BattleRun::Plays("tock"), 16);
}

TEST(BattleHud, ModeButtonsTintTheCurrentModeAndTheTowerShowsTheManaDownArrow) {
  BattleRun run;
  Levels::LevelUI& hud = run.Hud();
  struct Press {
    const char* key;
    Army::Mode mode;
    bool arrowDown;
  };
  // The second T presses the mode that is already on: it has to stay on, with its arrow, and not
  // switch back.
  const Press presses[] = {{"A", Army::Mode::Attack, false},
                           {"T", Army::Mode::Tower, true},
                           {"T", Army::Mode::Tower, true},
                           {"D", Army::Mode::Defense, false}};
  EXPECT_EQ(hud._modeImages[1]->color, MODE_ACTIVE) << "a battle starts in Defense";
  for (const Press& press : presses) {
    SCOPED_TRACE(press.key);
    ButtonOf(press.key).Click();
    run.Step();
    EXPECT_EQ(run.Army().CurrentMode(), press.mode);
    // The images are indexed by the value of Army::Mode, and checking all three also catches a
    // tint left on the previous mode.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(hud._modeImages[static_cast<std::size_t>(i)]->color,
                i == static_cast<int>(press.mode) ? MODE_ACTIVE : MODE_INACTIVE)
          << i;
    }
    EXPECT_EQ(hud._arrowDown->activeSelf(), press.arrowDown);
  }
  // A Tower mode held into extra time shows both arrows; neither covers the other.
  const auto area = [](const Engine::Ref<Engine::GameObject>& arrow) {
    return arrow->GetComponent<Engine::RectTransform>()->CanvasRect();
  };
  // The areas come from the layout, so the battle need not be played into extra time. Arrows that
  // merely touch along an edge give a side of 0 and pass.
  const Engine::Rect overlap = Engine::Rect::Intersection(area(hud._arrowUp), area(hud._arrowDown));
  EXPECT_EQ(overlap.width * overlap.height, 0);
}

}  // namespace
}  // namespace Valdrenn::Testing
