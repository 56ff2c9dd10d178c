/*
 * Gives a fighter one order or one decision and reads the outcome at once: its velocity, its
 * target, the way it faces or whether it is hidden. Units are placed at measured distances, and
 * DoMyAction is called by hand, so a limit such as the leash can be tested just inside and just
 * outside. The stun tests let time pass instead and count the decisions the brain takes. A unit
 * left active by one case is still in the world for the next, which is why loops switch units off.
 */
#include <gtest/gtest.h>

#include "engine/animation/ParticleEffect.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/units/abilities/DefendTowerBehaviour.h"
#include "game/units/abilities/GoToTowerBehaviour.h"
#include "game/units/fighters/Mover.h"
#include "game/units/abilities/OnlyTowerAttackBehaviour.h"
#include "game/units/abilities/SimpleAttackBehaviour.h"
#include "tests/game/units/FighterTesting.h"

namespace Valdrenn::Testing {
namespace {

class BehaviourTest : public ::testing::Test {
 protected:
  // Orders act on the body's velocity and not on the position, so a result can be read without
  // stepping the world.
  static Engine::Vector2 Velocity(FighterRun::Unit& unit) { return unit.GetComponent<Engine::Rigidbody2D>()->velocity(); }

  FighterRun run;
  const Engine::Vector3 middle{FighterRun::LANE_MIDDLE, 0, 0};
};

TEST_F(BehaviourTest, AMoveOrderSetsTheVelocityAndDrawsLowerFightersInFront) {
  struct Case {
    Engine::Vector3 destination;  // from the fighter at (10, 0.5)
    bool andAttack;
    Engine::Vector2 velocity;  // at speed 2
  };
  // The way from (10, 0.5) to (13, 4.5) is (3, 4), of length 5, so its direction is (0.6, 0.8).
  // Speed 2 gives (1.2, 1.6), and moving while striking half of that. The last case differs from
  // the fighter's place in z alone: depth does not count, and a way of no length must give zero
  // rather than a division by zero.
  for (const Case& c : {Case{{13, 4.5f, 0}, false, {1.2f, 1.6f}}, Case{{13, 4.5f, 0}, true, {0.6f, 0.8f}},
                        Case{{10, 0.5f, 7}, false, {0, 0}}}) {
    SCOPED_TRACE(testing::Message() << "to " << c.destination.x << ", " << c.destination.y
                                    << (c.andAttack ? " striking" : ""));
    FighterRun::Unit& fighter = FighterRun::Take(FighterRun::SPEARMAN, {10, 0.5f, 0});
    Gameplay::Units::Mover& mover = *fighter.ai->mover();
    mover.speed = 2;
    mover.MoveTo(c.destination, c.andAttack);
    EXPECT_NEAR(Velocity(fighter).x, c.velocity.x, 1e-5f);
    EXPECT_NEAR(Velocity(fighter).y, c.velocity.y, 1e-5f);
    EXPECT_EQ(fighter.transform().position().xy(), (Engine::Vector2{10, 0.5f}));
    // Height 0.5 gives depth 0.05, from where the fighter stands now and not from the 4.5 it is
    // heading for.
    EXPECT_FLOAT_EQ(fighter.transform().position().z, 0.05f) << "depth follows height";
    fighter.gameObject().SetActive(false);
  }
}

TEST_F(BehaviourTest, ADefenderKeepsItsTargetOnALeashMeasuredFromItsPlace) {
  struct Case {
    float beyondPlace;  // the target's x beyond the defender's formation x
    bool kept;
  };
  // The defender stands 2 beyond its place, so the enemies are only 2.5 and 2.6 away from it.
  // Measured from the fighter both would be kept; measured from its place, 4.5 is just allowed and
  // 4.6 is not.
  for (const Case& c : {Case{4.5f, true}, Case{4.6f, false}}) {
    SCOPED_TRACE(c.beyondPlace);
    FighterRun::Unit& defender = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, middle + Engine::Vector3{2, 0, 0});
    defender.ai->armyPoint = middle;  // aggressRadius 4, leash 4.5 from here
    FighterRun::Unit& enemy =
        FighterRun::Enlist(run.Bot(), FighterRun::SPEARMAN, middle + Engine::Vector3{c.beyondPlace, 0, 0});
    defender.ai->SetTarget(&enemy);
    defender.GetComponent<Gameplay::Units::Abilities::DefendTowerBehaviour>()->DoMyAction();
    EXPECT_EQ(defender.ai->target == &enemy, c.kept);
    // Home lies at a smaller x than the defender and the enemy at a larger one, so the sign of the
    // velocity tells which way it chose.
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
  // The limit itself does not count as arrived: at 0.1 the fighter is still shown, at 0.09 it is
  // hidden.
  for (const Case& c : {Case{0.1f, false}, Case{0.09f, true}}) {
    SCOPED_TRACE(c.fromDoor);
    FighterRun::Unit& fighter = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, middle + Engine::Vector3{c.fromDoor, 0, 0});
    fighter.ai->spawnPoint = middle;
    fighter.GetComponent<Gameplay::Units::Abilities::GoToTowerBehaviour>()->DoMyAction();
    EXPECT_EQ(!fighter.gameObject().activeSelf(), c.hidden);
    EXPECT_EQ(fighter.transform().localScale().x, -1) << "facing its own tower";
  }
}

TEST_F(BehaviourTest, AnAttackerWithNothingInReachWalksStraightAlongTheLane) {
  // Army() and Bot() are cast to their shared SideArmy type because the list in the loop needs a
  // single one.
  for (FighterRun::SideArmy* army : {static_cast<FighterRun::SideArmy*>(&run.Army()), static_cast<FighterRun::SideArmy*>(&run.Bot())}) {
    // Starting 0.7 below the middle shows that the fighter keeps its row: drifting to the middle
    // would give the velocity a y part.
    FighterRun::Unit& fighter = FighterRun::Enlist(*army, FighterRun::SPEARMAN, middle + Engine::Vector3{0, -0.7f, 0});
    fighter.GetComponent<Gameplay::Units::Abilities::SimpleAttackBehaviour>()->DoMyAction();
    // The coefficient is the sign of the army's way forward, so the same checks serve both sides.
    const float forward = static_cast<float>(fighter.ai->isEnemyCoefficient);
    EXPECT_FLOAT_EQ(Velocity(fighter).x, forward * fighter.ai->mover()->speed);
    EXPECT_FLOAT_EQ(Velocity(fighter).y, 0);
    EXPECT_EQ(fighter.transform().localScale().x, forward);
    fighter.gameObject().SetActive(false);
  }
}

TEST_F(BehaviourTest, AStrikingAttackerFollowsASteppingBackTargetAtHalfSpeed) {
  for (const bool striking : {true, false}) {
    SCOPED_TRACE(striking ? "striking" : "not yet striking");
    FighterRun::Unit& fighter = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, middle);
    const float reach = fighter.ai->attackRadius;
    // A fifth beyond the attack radius: too far to strike, so the fighter has to walk after its
    // target.
    FighterRun::Unit& enemy = FighterRun::Enlist(run.Bot(), FighterRun::SPEARMAN, middle + Engine::Vector3{reach * 1.2f, 0, 0});
    fighter.ai->SetTarget(&enemy);
    if (striking) FighterRun::AttackerOf(fighter).StartAttack();
    fighter.GetComponent<Gameplay::Units::Abilities::SimpleAttackBehaviour>()->DoMyAction();
    // Following must neither start a rhythm nor break off one that is running; the flag alone
    // decides between half and full speed.
    EXPECT_EQ(FighterRun::AttackerOf(fighter).isAttacking, striking);
    EXPECT_FLOAT_EQ(Velocity(fighter).x, fighter.ai->mover()->speed * (striking ? 0.5f : 1.0f));
    enemy.gameObject().SetActive(false);
    fighter.gameObject().SetActive(false);
  }
}

TEST_F(BehaviourTest, AnAttackerAtTheTowerTurnsToAFighterComingWithinReach) {
  auto& bot = run.Bot();
  const Engine::Vector3 tower = bot.transform().position();
  FighterRun::Unit& fighter = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, tower - Engine::Vector3{1, 0, 0});
  fighter.ai->SetTarget(bot.tower);
  auto& behaviour = *fighter.GetComponent<Gameplay::Units::Abilities::SimpleAttackBehaviour>();
  // First with no enemy fighter near, to show that the tower is kept until somebody comes.
  behaviour.DoMyAction();
  EXPECT_EQ(fighter.ai->target, bot.tower);
  // Four short of the tower while the fighter is one short, so the defender appears 3 behind it.
  FighterRun::Unit& defender = FighterRun::Enlist(bot, FighterRun::SPEARMAN, tower - Engine::Vector3{4, 0, 0});
  behaviour.DoMyAction();
  EXPECT_EQ(fighter.ai->target, &defender);
}

// A tower breaker keeps a living fighter it inherited from another mode, and otherwise goes for the tower.
TEST_F(BehaviourTest, ATowerBreakerGoesForTheTowerUnlessItHoldsALivingFighter) {
  struct Case {
    const char* name;
    bool inherited;
    bool killed;
    bool keepsTheFighter;
  };
  for (const Case& c : {Case{"no target", false, false, false}, Case{"a living fighter", true, false, true},
                        Case{"a fighter since killed", true, true, false}}) {
    SCOPED_TRACE(c.name);
    FighterRun::Unit& ram = FighterRun::Enlist(run.Army(), FighterRun::SIEGE_RAM, middle);
    FighterRun::Unit& enemy = FighterRun::Enlist(run.Bot(), FighterRun::SPEARMAN, middle + Engine::Vector3{0.5f, 0, 0});
    // SetTarget stands in for a choice made in another mode, since this behaviour would not pick
    // the fighter itself.
    if (c.inherited) ram.ai->SetTarget(&enemy);
    if (c.killed) enemy.TakeDamage(1'000'000);
    ram.GetComponent<Gameplay::Units::Abilities::OnlyTowerAttackBehaviour>()->DoMyAction();
    Gameplay::DamageableObject* tower = run.Bot().tower;
    EXPECT_EQ(ram.ai->target, c.keepsTheFighter ? static_cast<Gameplay::DamageableObject*>(&enemy) : tower);
    // The brain and the attacker each hold a target and must agree, or the blows would go to one
    // and the walking to the other.
    EXPECT_EQ(FighterRun::AttackerOf(ram).Target, ram.ai->target);
    // The enemy stands 0.5 away and can be struck at once, while the tower is still out of reach
    // from the lane's middle.
    EXPECT_EQ(FighterRun::AttackerOf(ram).isAttacking, c.keepsTheFighter) << "strikes only what is in reach";
    // Waits until a killed fighter's death has run its course before the units are switched off
    // for the next case.
    run.StepSeconds(Gameplay::Units::Unit::DEATH_SECONDS + 0.2f);
    ram.gameObject().SetActive(false);
    enemy.gameObject().SetActive(false);
  }
}

TEST_F(BehaviourTest, AStunnedFighterTakesNoDecisionsUntilItsFirstStunEnds) {
  FighterRun::Unit& fighter = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, middle);
  // Counts the brain's decisions through an event it raises while it defends, so a count that
  // stands still means a frozen brain.
  int decisions = 0;
  fighter.ai->onDefenseMode.AddListener([&] { ++decisions; }, Engine::Unowned);
  const auto effectShown = [&] { return fighter._stunEffect->gameObject().activeSelf(); };
  // The first stun runs from 0 to 0.5 seconds and the second, given at 0.25, keeps its effect
  // until 0.75. The checks fall at 0.25 (frozen), 0.55 (deciding again, effect still shown) and
  // 0.80 (effect gone).
  fighter.Stun(0.5f);
  run.StepSeconds(0.25f);
  fighter.Stun(0.5f);  // the second stun's effect lasts longer; the first stun's end frees the brain
  const int frozen = decisions;
  EXPECT_EQ(frozen, 0);
  EXPECT_EQ(FighterRun::AnimatorOf(fighter).speed(), 0);
  run.StepSeconds(0.3f);
  EXPECT_GT(decisions, 0);
  EXPECT_EQ(FighterRun::AnimatorOf(fighter).speed(), 1);
  EXPECT_TRUE(effectShown()) << "the effect's timer runs from the second stun";
  run.StepSeconds(0.25f);
  EXPECT_FALSE(effectShown());
}

TEST_F(BehaviourTest, AFighterWithoutAStunEffectCannotBeStunned) {
  FighterRun::Unit& golem = FighterRun::Enlist(run.Army(), FighterRun::STONE_GOLEM, middle);
  ASSERT_EQ(golem._stunEffect, nullptr);
  int decisions = 0;
  golem.ai->onDefenseMode.AddListener([&] { ++decisions; }, Engine::Unowned);
  // The stun would last a whole second, so decisions taken within the first quarter show that it
  // never took hold.
  golem.Stun(1);
  run.StepSeconds(0.25f);
  EXPECT_GT(decisions, 0);
  EXPECT_EQ(FighterRun::AnimatorOf(golem).speed(), 1);
}

}  // namespace
}  // namespace Valdrenn::Testing
