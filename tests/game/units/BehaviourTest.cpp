#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/units/DefendTowerBehaviour.h"
#include "game/units/GoToTowerBehaviour.h"
#include "tests/game/units/FighterTesting.h"

namespace Valdrenn::Testing {
namespace {

class BehaviourTest : public ::testing::Test {
 protected:
  static Engine::Vector2 Velocity(FighterRun::Unit& unit) { return unit.GetComponent<Engine::Rigidbody2D>()->velocity(); }

  FighterRun run;
  const Engine::Vector3 middle{FighterRun::LANE_MIDDLE, 0, 0};
};

TEST_F(BehaviourTest, ADefenderKeepsItsTargetOnALeashMeasuredFromItsPlace) {
  struct Case {
    float beyondPlace;  // the target's x beyond the defender's formation x
    bool kept;
  };
  for (const Case& c : {Case{4.5f, true}, Case{4.6f, false}}) {
    SCOPED_TRACE(c.beyondPlace);
    FighterRun::Unit& defender = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, middle + Engine::Vector3{2, 0, 0});
    defender.ai->armyPoint = middle;  // aggressRadius 4, leash 4.5 from here
    FighterRun::Unit& enemy =
        FighterRun::Enlist(run.Bot(), FighterRun::SPEARMAN, middle + Engine::Vector3{c.beyondPlace, 0, 0});
    defender.ai->SetTarget(&enemy);
    defender.GetComponent<Gameplay::Units::Abilities::DefendTowerBehaviour>()->DoMyAction();
    EXPECT_EQ(defender.ai->target == &enemy, c.kept);
    EXPECT_EQ(Velocity(defender).x > 0, c.kept) << "after the target, or home";
    enemy.gameObject().SetActive(false);
    defender.gameObject().SetActive(false);
  }
}

TEST_F(BehaviourTest, AFighterGoingHomeHidesWithinATenthOfTheDoor) {
  struct Case {
    float fromDoor;
    bool hidden;
  };
  for (const Case& c : {Case{0.1f, false}, Case{0.09f, true}}) {
    SCOPED_TRACE(c.fromDoor);
    FighterRun::Unit& fighter = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, middle + Engine::Vector3{c.fromDoor, 0, 0});
    fighter.ai->spawnPoint = middle;
    fighter.GetComponent<Gameplay::Units::Abilities::GoToTowerBehaviour>()->DoMyAction();
    EXPECT_EQ(!fighter.gameObject().activeSelf(), c.hidden);
    EXPECT_EQ(fighter.transform().localScale().x, -1) << "facing its own tower";
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
