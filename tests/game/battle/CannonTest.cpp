/*
 * Checks the player's cannon both in a running battle and by direct query. The first two tests
 * switch the army's mode, step the clock, and then read where the cannon stands, which fighter it
 * holds as target and how much health that fighter lost. The third steps no frames of its own: it
 * fills the bot's unit lists by hand and compares what FindTarget returns with the expected
 * candidate. The armies and their cannon are reached through a BattleRun, so one has to be built
 * first.
 */
#include <gtest/gtest.h>

#include "game/units/fighters/Attacker.h"
#include "game/units/lane/LaneKeeper.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::Towers::Army;
using Gameplay::Units::TowerCannon;
using Gameplay::Units::Unit;

// Depth is left out, so a difference in z alone cannot fail a position check.
float DistanceXY(Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector2::Distance(a.xy(), b.xy()); }

TEST(Cannon, HidesInDefenseAndAttackAndComesOutOnlyInTowerMode) {
  BattleRun run;
  TowerCannon& cannon = *run.Army().cannon;
  // The cannon's start position is in world space: the army's position plus the offset the army
  // holds for it.
  const Engine::Vector3 hidden = run.Army().transform().position() + run.Army()._cannonStartPosition;
  EXPECT_EQ(cannon.startPosition, hidden);

  struct Step {
    void (Army::*mode)();
    bool hide;
    Engine::Vector3 at;
  };
  // The order matters, as a row starts from the state the row before it left. Tower mode is
  // entered from Attack and from Defense, and left towards both.
  const Step steps[] = {{&Army::ActivateDefenseMode, true, cannon.startPosition},
                        {&Army::ActivateAttackMode, true, cannon.startPosition},
                        {&Army::ActivateTowerMode, false, cannon.endPosition},
                        {&Army::ActivateDefenseMode, true, cannon.startPosition},
                        {&Army::ActivateTowerMode, false, cannon.endPosition},
                        {&Army::ActivateAttackMode, true, cannon.startPosition}};
  for (const Step& step : steps) {
    (run.Army().*step.mode)();
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(run.Army().CurrentMode())));
    run.StepSeconds(4);
    EXPECT_EQ(cannon.isHide, step.hide);
    // The cannon may stop short of the point by REACH_DISTANCE; the extra 0.05 is slack on top of
    // that.
    EXPECT_LE(DistanceXY(cannon.transform().position(), step.at), Gameplay::Units::Ai::REACH_DISTANCE + 0.05f);
    EXPECT_FALSE(cannon.attacker()->isAttacking);
  }
}

TEST(Cannon, InTowerModeOnlyFacesAndKeepsItsTargetFiringWithinItsAttackRadius) {
  struct Case {
    const char* name;
    // From the firing position, 2.5 below it on the lane; the cannon's radii are 7 (aggress) and 5 (attack).
    Engine::Vector3 offset;
    float facing;
    bool fires;
  };
  // The offset (5.5, -2.5) is about 6.0 long, past the attack radius of 5: the cannon must turn to
  // that fighter but take no health from it. At (2.5, -2.5) the distance is about 3.5, so it
  // fires.
  const Case cases[] = {{"near, on its right", {2.5f, -2.5f, 0}, 1, true},
                        {"near, on its left", {-2.5f, -2.5f, 0}, -1, true},
                        {"inside the aggress ellipse, beyond firing range", {5.5f, -2.5f, 0}, 1, false},
                        {"just within firing range", {2.8f, -2.5f, 0}, 1, true},
                        // 4.6 away on the ground, 5.1 away once its depth counts too.
                        {"within firing range on the lane, beyond it in depth", {4, -2.27f, 2.5f}, 1, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    BattleRun run;
    TowerCannon& cannon = *run.Army().cannon;
    // The offsets in the table are worked out for these two radii; other values would make its
    // rows meaningless, so the test stops here.
    ASSERT_EQ(cannon.aggressRadius, 7);
    ASSERT_EQ(cannon.attackRadius, 5);
    // A bot fighter standing still.
    Unit& enemy = BattleRun::TakeFighter(run.Bot(), 0, cannon.endPosition + test.offset);
    enemy.SetUnitStats(1, -1, run.Bot().myCards[0]->stats, false);
    run.Bot().AddUnitToArmy(&enemy);
    // Without its Ai the fighter keeps the offset of the table for the whole case.
    enemy.ai->SetEnabled(false);
    const int full = enemy.CurrentHealth();

    run.StepSeconds(3);
    EXPECT_EQ(enemy.CurrentHealth(), full) << "the cannon stays in its tower while the army defends";

    run.Army().ActivateTowerMode();
    run.StepSeconds(5);
    EXPECT_EQ(cannon.target, &enemy);
    EXPECT_EQ(cannon.transform().localScale().x, test.facing);
    const int lost = full - enemy.CurrentHealth();
    EXPECT_EQ(lost > 0, test.fires);
    // No loss at all also passes, which covers the rows that do not fire; a remainder would mean
    // damage from another source.
    EXPECT_EQ(lost % run.Army().cannonDamage, 0) << "each blow deals the cannon's damage";
  }
}

TEST(Cannon, FindTargetTakesOnlyLivingShownEnabledUnitsStrictlyInsideTheEllipse) {
  // The cannon at (1, 4) with its aggress radius r: a unit at (1 + r, 4) stands exactly on the ellipse.
  enum Kind { Shown, Hidden, Disabled, Dead };
  struct Candidate {
    int place;
    float dx;  // share of the aggress radius along x
    float dy;  // share of the vertical half-axis
    Kind kind;
  };
  struct Case {
    const char* name;
    std::vector<Candidate> candidates;
    int picked;  // index into candidates, -1 for none
  };
  const Case cases[] = {
      {"shown, inside", {{1, 0.5f, 0, Shown}}, 0},
      {"hidden in its tower", {{1, 0.5f, 0, Hidden}}, -1},
      {"dying", {{1, 0.5f, 0, Disabled}}, -1},
      {"no health left", {{1, 0.5f, 0, Dead}}, -1},
      {"exactly on the ellipse", {{1, 1, 0, Shown}}, -1},
      {"a tie goes to the first in list order", {{2, 0.5f, 0, Shown}, {2, -0.5f, 0, Shown}}, 0},
      {"the nearer one, though in a later list", {{0, 0.8f, 0, Shown}, {6, 0, 0.5f, Shown}}, 1},
      {"a hidden nearer one is passed over", {{0, 0.8f, 0, Shown}, {4, 0.1f, 0, Hidden}}, 0},
  };
  // One battle serves all the rows, which is why the bot's lists are emptied at the start of each.
  BattleRun run;
  TowerCannon& cannon = *run.Army().cannon;
  cannon.transform().SetPosition({1, 4, 0});
  const float radius = cannon.aggressRadius;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    for (std::vector<Unit*>& place : run.Bot().Units) place.clear();
    std::vector<Unit*> units;
    for (const Candidate& candidate : test.candidates) {
      // With a radius of 7, a dx of 0.5 gives x = 1 + 3.5 = 4.5, and a dx of 1 gives 8, on the
      // edge itself.
      const Engine::Vector3 at{1 + candidate.dx * radius,
                               4 + candidate.dy * radius / Gameplay::Units::Ai::VERTICAL_RANGE_DIVISOR, 0};
      Unit& unit = BattleRun::TakeFighter(run.Bot(), 0, at);
      // These fighters stand where no lane reaches, round a cannon set high up: nothing moves them back.
      unit.GetComponent<Gameplay::Units::LaneKeeper>()->SetEnabled(false);
      // The edge and tie rows depend on exact coordinates, so the position is set again once the
      // lane keeper is off.
      unit.transform().SetPosition(at);
      // Each kind other than Shown breaks just one of the three conditions set here: health,
      // enabled or active.
      unit.SetMaxHealth(candidate.kind == Dead ? 0 : 100, true);
      unit.SetEnabled(candidate.kind != Disabled);
      unit.gameObject().SetActive(candidate.kind != Hidden);
      unit.armyPlace = candidate.place;
      run.Bot().Units[static_cast<std::size_t>(candidate.place)].push_back(&unit);
      units.push_back(&unit);
    }
    run.Bot().grid.Invalidate();  // the lists were changed by hand
    EXPECT_EQ(cannon.FindTarget(), test.picked < 0 ? nullptr : units[static_cast<std::size_t>(test.picked)]);
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
