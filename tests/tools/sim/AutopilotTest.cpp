#include <gtest/gtest.h>

#include <string>

#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "game/units/lane/ManaBubble.h"
#include "tests/game/units/FighterTesting.h"
#include "tools/sim/Autopilot.h"

namespace Valdrenn::Sim {
namespace {

using Gameplay::Towers::Army;
using Testing::FighterRun;

constexpr int SPEARMAN = 1;      // Spam
constexpr int ARCHER = 2;        // Range
constexpr int SHIELDBEARER = 3;  // Guardian
constexpr int BOAR_RIDER = 4;    // Rusher
constexpr int STONE_GOLEM = 5;   // Tank

// The autopilot's deck: one answer for each of the bot's fighters below.
User PilotPlayer() {
  User user = Testing::BattleRun::Player();
  user.deck = {SPEARMAN, ARCHER, SHIELDBEARER, STONE_GOLEM};
  for (const int id : user.deck) user.cards.at(static_cast<std::size_t>(id - 1)) = {1, 1};
  return user;
}

// A battle against a bot that takes no decisions of its own: it fields only what a test puts on the lane.
struct PilotRun : Testing::BattleRun {
  PilotRun() : BattleRun(NORMAL_BATTLE, PilotPlayer()) { Bot().StopDecisions(); }

  // `count` bot fighters of a card, standing at `x` along the lane.
  void Field(int cardId, int count, float x) {
    for (int i = 0; i < count; ++i) FighterRun::Enlist(Bot(), cardId, {x, -0.5f * static_cast<float>(i), 0});
  }
  // The autopilot plays `seconds` more, or until `done` holds.
  template <class Done>
  void Play(float seconds, Done done) {
    const float until = BattleTime() + seconds;
    while (BattleTime() < until && !done()) {
      pilot.Act();
      Step();
    }
  }
  float NearBotTower() { return Match().ArenaLength() - 3; }

  Autopilot pilot;
};

TEST(Autopilot, HiresTheCardThatCountersTheBotsFightersAndWaitsForItsMana) {
  const struct {
    int botCard;
    int mana;  // at the start
    UnitStats::Type hired;
  } cases[] = {
      {STONE_GOLEM, 100, UnitStats::Type::Range},    // archers against a tank
      {SHIELDBEARER, 100, UnitStats::Type::Tank},    // a golem against guardians
      {BOAR_RIDER, 100, UnitStats::Type::Guardian},  // shieldbearers against rushers
      {SPEARMAN, 100, UnitStats::Type::Spam},        // no splash in the deck: spearmen against spearmen
      // 30 mana would buy a spearman or an archer at once; it saves for the golem instead.
      {SHIELDBEARER, 30, UnitStats::Type::Tank},
  };
  for (const auto& test : cases) {
    PilotRun run;
    SCOPED_TRACE(FighterRun::CardOf(test.botCard).name + " at " + std::to_string(test.mana) + " mana");
    run.Army().AddMana(test.mana - run.Army().ManaCount());
    run.Field(test.botCard, 2, run.NearBotTower());
    run.Play(15, [&run] { return run.Army().SpawnedCount() > 0; });
    ASSERT_EQ(run.Army().SpawnedCount(), 1);
    EXPECT_EQ(PilotRun::FirstUnit(run.Army())->type(), test.hired);
  }
}

TEST(Autopilot, WithdrawsUnderAMuchStrongerAttackAndHoldsWhileTheBotStaysAtHome) {
  const struct {
    const char* name;
    bool botAttacks;  // its golems stand in the player's half of the lane, else by their own tower
    Army::Mode mode;
  } cases[] = {
      {"four golems at the door of a lone spearman", true, Army::Mode::Tower},
      {"the same golems at home", false, Army::Mode::Defense},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    PilotRun run;
    run.Army().AddMana(-run.Army().ManaCount());  // nothing to hire with: the army is what the test puts out
    FighterRun::Enlist(run.Army(), SPEARMAN, {3, 0, 0});
    run.Field(STONE_GOLEM, 4, test.botAttacks ? 6 : run.NearBotTower());
    run.Play(1, [] { return false; });
    EXPECT_EQ(run.Army().CurrentMode(), test.mode);
  }
}

TEST(Autopilot, GathersThreeQuartersOfItsPlacesBeforeItAttacks) {
  PilotRun run;
  run.Army().AddMana(1000);
  run.Play(60, [&run] { return run.Army().CurrentMode() == Army::Mode::Attack; });
  ASSERT_EQ(run.Army().CurrentMode(), Army::Mode::Attack);
  EXPECT_GE(4 * run.Army().CurrentUnitCount(), 3 * run.Army().maxUnitCount);
}

TEST(Autopilot, TapsABubbleInViewAndSwipesTheViewToOneOutOfIt) {
  // A square screen shows the narrowest view, from the player's tower to well short of the bot's.
  ASSERT_TRUE(Engine::Screen::SetSize(1080, 1080));
  const struct Restore {
    ~Restore() { Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT); }
  } restore;
  const struct {
    const char* name;
    float beyondView;  // world units beyond the view's right edge, or inside it when negative
  } cases[] = {{"in view", -6}, {"out of view", 3}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    PilotRun run;
    run.Step();  // the view is fitted to the screen
    const Engine::Camera& camera = *Engine::Camera::main();
    const float viewRight = camera.ScreenToWorldPoint({1080, 0, 0}).x;
    const Engine::TemplatePtr& recipe = run.Match()._manaBubble;
    auto& bubble = *Gameplay::ObjectPooler::Instance->SpawnFromPool(recipe->name, {viewRight + test.beyondView, 3, 0}, 0, recipe)
                        .GetComponent<Gameplay::ManaBubble>();
    run.Play(bubble._timeLife, [&bubble] { return bubble.isPickUped(); });
    EXPECT_TRUE(bubble.isPickUped());
  }
}

}  // namespace
}  // namespace Valdrenn::Sim
