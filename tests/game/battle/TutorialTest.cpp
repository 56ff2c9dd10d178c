#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/KeyBinding.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRaycast.h"
#include "game/app/Panel.h"
#include "game/hud/LaneStrip.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

using Mode = Gameplay::Towers::Army::Mode;
using Stage = SaveSystem::TutorialStage;

constexpr int TOWER_BUTTON = 4, DEFENSE_BUTTON = 5, ATTACK_BUTTON = 6;
constexpr int NO_PROMPT = -1;
constexpr float TOLERANCE = 2.5f / 60;  // a wait ends on a frame boundary

// A tutorial battle whose towers outlast any lesson, so that only the scripts change what is shown.
struct Lesson : BattleRun {
  explicit Lesson(Stage stage) : BattleRun(static_cast<int>(stage)) {
    Army().tower->SetMaxHealth(1'000'000, false);
    Bot().tower->SetMaxHealth(1'000'000, true);
  }

  std::set<int> HelpsShown() {
    std::set<int> shown;
    for (std::size_t i = 0; i < Match()._helps.size(); ++i) {
      if (Match()._helps[i]->activeSelf()) shown.insert(static_cast<int>(i));
    }
    return shown;
  }
  std::set<int> LockedCards() {
    std::set<int> locked;
    for (int i = 0; i < 4; ++i) {
      if (!Match()._buttons[static_cast<std::size_t>(i)]->interactable) locked.insert(i);
    }
    return locked;
  }
  bool Waiting() { return Engine::Time::timeScale() == 0; }
  // The screen rectangle of help panel `index`'s text box.
  Engine::Rect HelpBox(int index) {
    Engine::Transform& box = *Match()._helps.at(static_cast<std::size_t>(index))->transform().Find("Box");
    return box.gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
  }
  // Help panel `index`'s box covers part of the lane strip or the army sizes beside it.
  bool CoversTheStrip(int index) {
    const auto* strip = runtime.world().FindObjectOfType<Levels::LaneStrip>();
    std::vector<Engine::Rect> covered = {strip->GetComponent<Engine::RectTransform>()->ScreenRect()};
    for (const auto& count : strip->_fighterCounts)
      covered.push_back(count->transform().parent()->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect());
    return std::ranges::any_of(covered, [&](const Engine::Rect& rect) {
      const Engine::Rect overlap = Engine::Rect::Intersection(HelpBox(index), rect);
      return overlap.width > 0 && overlap.height > 0;
    });
  }
  // Help panel `index` speaks of enemies.
  bool SpeaksOfEnemies(int index) {
    const auto* text = Match()._helps.at(static_cast<std::size_t>(index))->GetComponentInChildren<Engine::Text>(true);
    return text->text.find("nem") != std::string::npos;
  }
  // A fighter of the bot stands where the camera shows.
  bool EnemyInView() {
    const Engine::Camera& camera = *Engine::Camera::main();
    const float left = camera.ScreenToWorldPoint({0, 0, 0}).x;
    const float right = camera.ScreenToWorldPoint({static_cast<float>(Engine::Screen::width()), 0, 0}).x;
    for (const auto& place : Bot().Units) {
      for (const auto* unit : place) {
        const float x = unit->transform().position().x;
        if (x >= left && x <= right) return true;
      }
    }
    return false;
  }
  // The player's touch at the middle of `button` reaches it.
  static bool Reachable(Engine::Button& button) {
    return Engine::RaycastUi(button.GetComponent<Engine::RectTransform>()->ScreenRect().center()).button == &button;
  }
  // Presses the button of the open prompt as often as it asks (a card twice).
  void Answer(int button) {
    for (int press = 0; press < (button < 4 ? 2 : 1); ++press)
      Match()._buttons[static_cast<std::size_t>(button)]->Click();
  }
};

// What the screen shows when it changes: the seconds since the previous change, the help panels shown, the
// button a prompt waits for (time stopped, dimmer shown), the army's mode and the card buttons locked.
struct Moment {
  float after;
  std::set<int> helps;
  int prompt;
  Mode mode;
  std::set<int> locked;
};

// Plays the lesson until `until` seconds of battle time and notes every change of the help panels shown. A prompt
// is answered with the button `expected` names at that moment; it counts as that button's prompt only if the
// player's touch reaches the button through the dimmer and the help panels and the press lets time run again.
// Help panels shown together must not cover each other nor the lane strip, and one that speaks of enemies shows
// only while one is in view.
std::vector<Moment> Play(Lesson& run, float until, const std::vector<Moment>& expected) {
  std::vector<Moment> moments;
  std::set<int> shown = run.HelpsShown();
  float last = run.BattleTime();
  while (run.BattleTime() < until) {
    run.Step();
    if (run.HelpsShown() == shown && !run.Waiting()) continue;
    shown = run.HelpsShown();
    moments.push_back({run.BattleTime() - last, shown, NO_PROMPT, run.Army().CurrentMode(), run.LockedCards()});
    last = run.BattleTime();
    EXPECT_EQ(run.Match()._darkScreen->activeSelf(), run.Waiting()) << "at " << last;
    for (int a : shown) {
      for (int b : shown) {
        if (a >= b) continue;
        const Engine::Rect overlap = Engine::Rect::Intersection(run.HelpBox(a), run.HelpBox(b));
        EXPECT_EQ(overlap.width * overlap.height, 0) << a << " covers " << b;
      }
    }
    for (int help : shown) {
      EXPECT_TRUE(!run.SpeaksOfEnemies(help) || run.EnemyInView()) << "help " << help << " at " << last;
      EXPECT_FALSE(run.CoversTheStrip(help)) << "help " << help << " at " << last;
    }
    if (!run.Waiting()) continue;
    const std::size_t index = moments.size() - 1;
    const int button = index < expected.size() ? expected[index].prompt : NO_PROMPT;
    if (button != NO_PROMPT && Lesson::Reachable(*run.Match()._buttons[static_cast<std::size_t>(button)]))
      run.Answer(button);
    if (run.Waiting()) {
      ADD_FAILURE() << "a prompt at " << last << " s is not answered by button " << button;
      return moments;
    }
    moments.back().prompt = button;
    moments.back().mode = run.Army().CurrentMode();  // the press ran the button's own action as well
  }
  return moments;
}

void ExpectMoments(const std::vector<Moment>& actual, const std::vector<Moment>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("moment " + std::to_string(i));
    EXPECT_NEAR(actual[i].after, expected[i].after, TOLERANCE);
    EXPECT_EQ(actual[i].helps, expected[i].helps);
    EXPECT_EQ(actual[i].prompt, expected[i].prompt);
    EXPECT_EQ(actual[i].mode, expected[i].mode);
    EXPECT_EQ(actual[i].locked, expected[i].locked);
  }
}

TEST(AttackTutorial, PromptsForACardAndAttackThenDefenseAndKeepsTheArmyAttacking) {
  Lesson run(Stage::AttackTutorial);
  const std::vector<Moment> script = {
      {0, {0, 1}, 0, Mode::Defense, {}},     {0.1f, {}, NO_PROMPT, Mode::Defense, {}},
      {9.7f, {2, 3}, ATTACK_BUTTON, Mode::Attack, {}},   {0.1f, {}, NO_PROMPT, Mode::Attack, {}},
      {5, {4, 5}, NO_PROMPT, Mode::Attack, {}},          {5, {}, NO_PROMPT, Mode::Attack, {}},
      {17.5f, {6, 7}, DEFENSE_BUTTON, Mode::Defense, {}}, {0.1f, {}, NO_PROMPT, Mode::Defense, {}},
      {5, {8, 0}, 0, Mode::Defense, {}},                 {0.1f, {}, NO_PROMPT, Mode::Defense, {}},
      // Found in Defense at the first test of the army's mode.
      {48, {2, 3}, ATTACK_BUTTON, Mode::Attack, {}},     {0.1f, {}, NO_PROMPT, Mode::Attack, {}},
  };
  ExpectMoments(Play(run, 100, script), script);

  // Left attacking, the army is left alone; withdrawn into the tower, it is asked back at the next test.
  run.Army().ActivateTowerMode();
  const float withdrawn = run.BattleTime();
  const std::vector<Moment> again = Play(run, withdrawn + 6, {{0, {2, 3}, ATTACK_BUTTON, Mode::Attack, {}}});
  ASSERT_EQ(again.size(), 2u);
  EXPECT_LE(again[0].after, 5 + TOLERANCE);
  EXPECT_EQ(again[0].prompt, ATTACK_BUTTON);
  EXPECT_EQ(run.Army().CurrentMode(), Mode::Attack);
}

TEST(DefenseTutorial, PromptsForTheSecondCardTowerAndDefenseWithTheCardsLockedUntilTheEnd) {
  Lesson run(Stage::DefenseTutorial);
  const std::vector<Moment> script = {
      {0, {9, 10}, 1, Mode::Defense, {0}},                   {0.1f, {}, NO_PROMPT, Mode::Defense, {0, 1}},
      {23, {11, 12}, TOWER_BUTTON, Mode::Tower, {0, 1}},      {0.1f, {}, NO_PROMPT, Mode::Tower, {0, 1}},
      {10, {13, 6}, DEFENSE_BUTTON, Mode::Defense, {0, 1}},   {0.1f, {}, NO_PROMPT, Mode::Defense, {}},
      {4, {14}, NO_PROMPT, Mode::Defense, {}},                {6, {}, NO_PROMPT, Mode::Defense, {}},
  };
  ExpectMoments(Play(run, 90, script), script);  // the lesson ends there: nothing more is shown
}

TEST(TutorialPrompts, ACardPromptWaitsForTwoPressesEvenWhenTheSecondHireIsRefused) {
  const struct {
    const char* name;
    int manaCost;
    int presses;  // the hires paid for
  } table[] = {{"two hires", 10, 2}, {"the second hire refused", 25, 1}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Lesson run(Stage::AttackTutorial);
    while (!run.Waiting()) run.Step();
    BattleRun::CardOf(run.Army().myCards.at(0)->Id).stats.manaCost = row.manaCost;
    Engine::Button& card = *run.Match()._buttons[0];
    const int mana = run.Army().ManaCount();

    card.Click();
    EXPECT_TRUE(run.Waiting()) << "one press hires and keeps the game paused";
    EXPECT_EQ(run.Army().ManaCount(), mana - row.manaCost);
    card.Click();
    EXPECT_FALSE(run.Waiting());
    EXPECT_EQ(run.Army().ManaCount(), mana - row.presses * row.manaCost);
    EXPECT_EQ(BattleRun::UnitsInField(run.Army()), 0) << "hires come out only once time runs";

    run.Step(10);
    EXPECT_FALSE(run.Match()._darkScreen->activeSelf());
    EXPECT_TRUE(run.HelpsShown().empty());
    card.Click();  // a press after the prompt only hires
    Engine::Time::SetTimeScale(0);
    card.Click();
    EXPECT_TRUE(run.Waiting()) << "the prompt's listener is gone";
  }
}

// While a prompt waits, its dimmer covers every control on the screen but the prompt's own button: a tap on one
// (or its key) presses nothing, and the prompt's button still takes the tap.
TEST(TutorialPrompts, TheDimmerLetsOnlyThePromptsButtonBeTapped) {
  const struct {
    Stage stage;
    int prompt;  // the first prompt's button
  } table[] = {{Stage::AttackTutorial, 0}, {Stage::DefenseTutorial, 1}};
  for (const auto& row : table) {
    SCOPED_TRACE(static_cast<int>(row.stage));
    Lesson run(row.stage);
    while (!run.Waiting()) run.Step();
    Engine::Button& promptButton = *run.Match()._buttons[static_cast<std::size_t>(row.prompt)];
    std::vector<Engine::Button*> pressed;
    const std::vector<Engine::Button*> shown = Engine::World::Current().FindObjectsOfType<Engine::Button>();
    for (Engine::Button* button : shown) {
      button->onClick.AddListener([&pressed, button] { pressed.push_back(button); }, button->Guard());
    }
    ASSERT_GE(shown.size(), 3u) << "the card, a mode button, the pause button";
    Engine::UiPointer pointer;
    for (Engine::Button* button : shown) {
      const Engine::Vector2 middle = button->GetComponent<Engine::RectTransform>()->ScreenRect().center();
      pointer.PointerDown(middle);
      pointer.PointerUp(middle);
    }
    EXPECT_EQ(pressed, std::vector<Engine::Button*>{&promptButton}) << "only the prompt's button takes the tap";
    EXPECT_FALSE(Engine::KeyBinding::Press("A")) << "nor does a covered button's key press it";
    EXPECT_EQ(run.Army().CurrentMode(), Mode::Defense);
  }
}

TEST(TutorialPrompts, AWaitingPromptHoldsTheClockTheBotAndTheScript) {
  Lesson run(Stage::DefenseTutorial);
  while (!run.Waiting()) run.Step();
  const float at = run.BattleTime();
  const int timer = run.Match().timer();
  const int botMana = run.Bot().ManaCount();
  run.Step(60 * 60);  // a minute of frames

  EXPECT_EQ(run.BattleTime(), at);
  EXPECT_EQ(run.Match().timer(), timer);
  EXPECT_EQ(run.Bot().ManaCount(), botMana);
  EXPECT_EQ(BattleRun::UnitsInField(run.Bot()), 0);
  EXPECT_EQ(run.HelpsShown(), (std::set<int>{9, 10}));
  run.Answer(1);
  run.StepSeconds(2);
  EXPECT_EQ(run.Match().timer(), timer - 2) << "the clock goes on from where it stood";
}

TEST(TutorialPrompts, ABattleThatEndsWhileAPromptWaitsStaysStoppedWhenTheButtonIsPressed) {
  Lesson run(Stage::DefenseTutorial);
  while (!run.Waiting()) run.Step();
  run.Bot().tower->TakeDamage(run.Bot().tower->CurrentHealth());
  run.Answer(1);
  run.Step(10);
  EXPECT_TRUE(run.Waiting());
  EXPECT_TRUE(run.Hud()._completePopup->gameObject().activeSelf());
}

TEST(TutorialPrompts, EveryHelpPanelLiesOnTheScreen) {
  Lesson run(Stage::AttackTutorial);
  const Engine::Rect screen{0, 0, 1920, 1080};
  for (int i = 0; i < Levels::LevelManager::HELP_COUNT; ++i) {
    EXPECT_EQ(Engine::Rect::Intersection(run.HelpBox(i), screen), run.HelpBox(i)) << "help " << i;
  }
}

TEST(TutorialPrompts, ANormalBattleShowsNoHelp) {
  BattleRun run;
  ASSERT_EQ(run.Match()._helps.size(), static_cast<std::size_t>(Levels::LevelManager::HELP_COUNT));
  for (float until = 1; until <= 30; ++until) {
    run.StepUntil(until);
    ASSERT_EQ(Engine::Time::timeScale(), 1) << "at " << until;
    for (const Engine::Ref<Engine::GameObject>& help : run.Match()._helps) EXPECT_FALSE(help->activeSelf());
    EXPECT_FALSE(run.Match()._darkScreen->activeSelf());
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
