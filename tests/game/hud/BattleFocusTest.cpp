#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/hud/BattleFocus.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::Units::Unit;

// A view so narrow that fronts 2 units apart are the farthest it shows together.
constexpr float VIEW = 2 * Levels::BattleFocus::EDGE_ROOM + 2;

// One fighter of each side in the field, standing wherever a case puts it (or out of the field), and the towers'
// health as a case leaves it; nothing is stepped.
struct Field {
  Field()
      : ours(BattleRun::TakeFighter(run.Army(), 0, {})),
        theirs(BattleRun::TakeFighter(run.Bot(), 0, {run.Match().ArenaLength(), 0, 0})) {
    ours.SetUnitStats(1, 1, run.Army().myCards.at(0)->stats, false);
    theirs.SetUnitStats(1, -1, run.Bot().myCards.at(0)->stats, false);
    run.Army().AddUnitToArmy(&ours);
    run.Bot().AddUnitToArmy(&theirs);
  }
  float Length() { return run.Match().ArenaLength(); }
  // The fighters at these x, or out of the field (hidden, as in the tower); the towers with these shares of
  // health left.
  void Set(std::optional<float> ourX, std::optional<float> theirX, float ourTower = 1, float theirTower = 1) {
    for (auto [unit, x] : {std::pair{&ours, ourX}, std::pair{&theirs, theirX}}) {
      unit->gameObject().SetActive(x.has_value());
      if (x) unit->transform().SetPosition({*x, 0, 0});
    }
    for (auto [tower, share, isEnemy] :
         {std::tuple{run.Army().tower, ourTower, false}, std::tuple{run.Bot().tower, theirTower, true}}) {
      tower->SetMaxHealth(1000, isEnemy);
      tower->TakeDamage(static_cast<int>(1000 * (1 - share)));
    }
  }

  BattleRun run;
  Unit& ours;
  Unit& theirs;
};

TEST(BattleFocus, ShowsBothFrontsWhenTheyFitElseTheAttackThatMattersMost) {
  Field field;
  const float length = field.Length(), middle = length / 2;
  const struct Case {
    const char* situation;
    std::optional<float> ours, theirs;
    float ourTower, theirTower;
    float focus;
  } cases[] = {
      {"nobody out: the player's tower", std::nullopt, std::nullopt, 1, 1, 0},
      {"the player's army alone", 10, std::nullopt, 1, 1, 10},
      {"the bot's army alone at home: the player's tower", std::nullopt, length - 10, 1, 1, 0},
      {"the bot's army alone, attacking", std::nullopt, middle - 1, 1, 1, middle - 1},
      {"the fronts fit in the view: their middle", 10, 12, 1, 1, 11},
      {"both at home: the player's own", 3, length - 3, 1, 1, 3},
      {"the bot attacks", 3, middle - 2, 1, 1, middle - 2},
      {"the player attacks", middle + 3, length - 3, 1, 1, middle + 3},
      {"both at the towers: the weaker tower's", length - 2, 2, 0.9f, 0.4f, length - 2},
      {"both at the towers, the player's weaker", length - 2, 2, 0.4f, 0.9f, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.situation);
    field.Set(test.ours, test.theirs, test.ourTower, test.theirTower);
    Levels::BattleFocus focus;
    EXPECT_NEAR(focus.Point(VIEW), test.focus, 1e-4f);
  }
}

// The camera turns from one front to the other only for a clearly stronger claim, so it does not swing to and
// fro with a fight on the edge of the choice.
TEST(BattleFocus, TurnsToTheOtherFrontOnlyForAClearlyStrongerClaim) {
  Field field;
  const float middle = field.Length() / 2, margin = Levels::BattleFocus::SWITCH_MARGIN;
  Levels::BattleFocus focus;
  const struct Step {
    float ours, theirs;  // depths in the enemy's half
    bool followsBot;
  } steps[] = {{1, 1 + margin / 2, false},
               {1, 1 + 2 * margin, true},
               {1, 1 + margin / 2, true},
               {1 + margin / 2, 1, true},
               {1 + 2 * margin, 1, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.ours) + " against " + std::to_string(step.theirs));
    field.Set(middle + step.ours, middle - step.theirs);
    EXPECT_EQ(focus.Point(VIEW), step.followsBot ? middle - step.theirs : middle + step.ours);
  }
}

TEST(BattleFocus, LooksAtAFallenTower) {
  Field field;
  field.Set(5, field.Length() - 5);
  field.run.Bot().tower->TakeDamage(field.run.Bot().tower->CurrentHealth());
  EXPECT_EQ(Levels::BattleFocus::FallenTower(), field.Length());
  EXPECT_EQ(Levels::BattleFocus().Point(VIEW), field.Length());
}

}  // namespace
}  // namespace Valdrenn::Testing
