/*
 * Drives a fighter's attacks directly and checks when blows start and whom they strike. The rhythm
 * tests step the world and note each start of the attack animation, while the blow tests call
 * Attack themselves and collect the struck targets through onAttack, with no time passing. Targets
 * are set by hand, so no brain has to choose them. The world lasts for the whole test, so units of
 * one case are still there in the next unless they are switched off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "game/units/fighters/Attacker.h"
#include "tests/game/units/FighterTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::DamageableObject;

class AttackerTest : public ::testing::Test {
 protected:
  FighterRun run;
  const Engine::Vector3 middle{FighterRun::LANE_MIDDLE, 0, 0};
};

TEST_F(AttackerTest, TheRhythmStrikesAfterTheFirstDelayThenEveryHitSpeed) {
  FighterRun::Unit& fighter = FighterRun::Take(FighterRun::SPEARMAN, middle);
  Gameplay::Units::Attacker& attacker = FighterRun::AttackerOf(fighter);
  attacker.firstAttackDelay = 0.5f;
  attacker.hitSpeed = 1.5f;
  // Look follows every step, so a start is noted in the frame it shows, up to one frame after it
  // was due.
  AttackStarts starts(FighterRun::AnimatorOf(fighter));
  const float begin = Engine::Time::time();
  // Blows are due at 0.5, 2.0 and 3.5 seconds and the next only at 5.0, so four seconds hold
  // exactly three.
  while (Engine::Time::time() < begin + 4) {
    attacker.StartAttack();  // the behaviours ask every frame while the target is in reach
    run.Step();
    starts.Look();
  }
  ASSERT_EQ(starts.times.size(), 3u) << "one routine, however often it is asked for";
  const float expected[] = {0.5f, 2.0f, 3.5f};
  for (std::size_t i = 0; i < starts.times.size(); ++i) {
    SCOPED_TRACE(i);
    // The small allowance below is for float rounding only; a blow may come up to a frame late but
    // not early.
    EXPECT_GE(starts.times[i] - begin, expected[i] - 1e-4f);
    EXPECT_LT(starts.times[i] - begin, expected[i] + BattleRun::FRAME);
  }
}

// The ways a rhythm is cut short; the next engagement strikes again either way.
TEST_F(AttackerTest, ARhythmCutShortLeavesTheFighterReadyForTheNextEngagement) {
  struct Case {
    const char* name;
    float cutAt;       // seconds after the first StartAttack
    bool hideInTower;  // as a fighter going home does at its door, mid hit interval
    std::size_t blowsBeforeTheCut;
  };
  // With blows due at 0.5 and 2.0 seconds, a cut at 0.2 comes before the first and a cut at 0.7
  // between the two, hence 0 and 1 blows.
  for (const Case& c : {Case{"the target leaves during the first delay", 0.2f, false, 0},
                        Case{"hidden in its tower during the hit interval", 0.7f, true, 1}}) {
    SCOPED_TRACE(c.name);
    FighterRun::Unit& fighter = FighterRun::Take(FighterRun::SPEARMAN, middle);
    Gameplay::Units::Attacker& attacker = FighterRun::AttackerOf(fighter);
    attacker.firstAttackDelay = 0.5f;
    attacker.hitSpeed = 1.5f;
    AttackStarts starts(FighterRun::AnimatorOf(fighter));
    attacker.StartAttack();
    EXPECT_TRUE(attacker.isAttacking);
    const float begin = Engine::Time::time();
    while (Engine::Time::time() < begin + c.cutAt) {
      run.Step();
      starts.Look();
    }
    // In the first case clearing this flag is all that stops the rhythm; the second also switches
    // the object off and on, and must be just as ready afterwards.
    attacker.isAttacking = false;
    if (c.hideInTower) {
      fighter.gameObject().SetActive(false);
      fighter.gameObject().SetActive(true);
    }
    // Nobody asks for an attack here. In the first case the rest of the 0.5 second delay runs out
    // in these frames, so a blow that had not been called off would be counted.
    for (int frame = 0; frame < 60; ++frame) {
      run.Step();
      starts.Look();
    }
    EXPECT_EQ(starts.times.size(), c.blowsBeforeTheCut);
    attacker.StartAttack();
    // Long enough for the first delay but not for the hit interval after it, so exactly one blow
    // is added. A rhythm left over from before would either block this one or add to it.
    for (int frame = 0; frame < 40; ++frame) {
      run.Step();
      starts.Look();
    }
    EXPECT_EQ(starts.times.size(), c.blowsBeforeTheCut + 1) << "ready again for the next engagement";
    fighter.gameObject().SetActive(false);
  }
}

TEST_F(AttackerTest, AnAreaBlowStrikesInFrontOfTheFighterWhicheverWayItFaces) {
  auto& bot = run.Bot();
  // The golem's blow area: radius 1.9 around (0.3, 0), so it takes in an enemy 2 in front, not one 2 behind.
  FighterRun::Unit& golem = FighterRun::Enlist(run.Army(), FighterRun::STONE_GOLEM, middle);
  FighterRun::Unit& left = FighterRun::Enlist(bot, FighterRun::SPEARMAN, middle - Engine::Vector3{2, 0, 0});
  FighterRun::Unit& right = FighterRun::Enlist(bot, FighterRun::SPEARMAN, middle + Engine::Vector3{2, 0, 0});
  Gameplay::Units::Attacker& attacker = FighterRun::AttackerOf(golem);
  // Filled by the listener during Attack itself, so it can be compared straight after the call
  // without a step.
  std::vector<DamageableObject*> struck;
  attacker.onAttack.AddListener([&](DamageableObject* target) { struck.push_back(target); }, Engine::Unowned);

  struct Case {
    float facing;
    DamageableObject* target;
    std::vector<DamageableObject*> struck;
  };
  // The middle case aims at the enemy behind while facing the other one: only the one in front is
  // struck, so the area decides and not the target. In the last an enemy still stands in the area,
  // but without a target nobody is struck.
  for (const Case& c : {Case{-1, &left, {&left}}, Case{1, &left, {&right}}, Case{1, nullptr, {}}}) {
    SCOPED_TRACE(testing::Message() << "facing " << c.facing << (c.target ? "" : ", no target"));
    struck.clear();
    // The sign of the x scale is the way the fighter faces, and it mirrors the blow area along
    // with the picture.
    golem.transform().SetLocalScale({c.facing, 1, 1});
    attacker.Target = c.target;
    // Plays keeps counting over the cases, so each is compared with the count just before its
    // blow.
    const int sounds = BattleRun::Plays("punch");
    attacker.Attack();
    EXPECT_EQ(struck, c.struck);
    EXPECT_EQ(BattleRun::Plays("punch"), sounds + 1) << "every blow sounds";
  }
}

// Two fighters on one enemy: the blow that lands after the other has killed it strikes nothing (it only sounds).
TEST_F(AttackerTest, APointBlowLandingOnATargetThatDiedWhileItSwungStrikesNothing) {
  FighterRun::Unit& striker = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, middle);
  FighterRun::Unit& target = FighterRun::Enlist(run.Bot(), FighterRun::SPEARMAN, middle + Engine::Vector3{0.5f, 0, 0});
  Gameplay::Units::Attacker& attacker = FighterRun::AttackerOf(striker);
  std::vector<DamageableObject*> struck;
  attacker.onAttack.AddListener([&](DamageableObject* hit) { struck.push_back(hit); }, Engine::Unowned);
  attacker.Target = &target;
  // A first blow on the living target shows that the setup can strike; without it, the missing
  // second strike would prove nothing.
  attacker.Attack();
  EXPECT_EQ(struck, std::vector<DamageableObject*>{&target});

  target.TakeDamage(target.CurrentHealth());  // another fighter's blow
  ASSERT_FALSE(target.IsAlive());
  const int sounds = BattleRun::Plays("spear_hit");
  // The target is not set again, so the attacker has to notice for itself that the one it holds is
  // dead.
  attacker.Attack();
  EXPECT_EQ(struck.size(), 1u) << "no second strike on the dead";
  EXPECT_EQ(BattleRun::Plays("spear_hit"), sounds + 1);
}

// A tower is struck by a blow aimed at it wherever the blow lands, and once when the blow also covers its point.
TEST_F(AttackerTest, AnAreaBlowAimedAtTheTowerStrikesItOnce) {
  auto& bot = run.Bot();
  DamageableObject* tower = bot.tower;
  const Engine::Vector3 towerPoint = bot.transform().position();
  struct Case {
    const char* name;
    Engine::Vector3 golemAt;
    DamageableObject* target;
    std::size_t towerBlows;
  };
  const Engine::Vector3 row{0, -0.5f, 0};  // a formation row below the tower's point
  // Both golems that aim at the tower must strike it exactly once: the tower counts as struck for
  // being the target, and finding its point in the area as well must not add a second blow.
  for (const Case& c : {Case{"aimed at the tower from a lower row", towerPoint - Engine::Vector3{1, 0, 0} + row, tower, 1},
                        Case{"aimed at the tower, its point inside the area", towerPoint - Engine::Vector3{0.6f, 0, 0},
                             tower, 1},
                        Case{"aimed at nothing, far from the tower", middle, nullptr, 0}}) {
    SCOPED_TRACE(c.name);
    FighterRun::Unit& golem = FighterRun::Enlist(run.Army(), FighterRun::STONE_GOLEM, c.golemAt);  // area (0.6, 0)
    // Faces the golem right, towards the tower, which stands to its right in the aimed cases.
    golem.transform().SetLocalScale({1, 1, 1});
    Gameplay::Units::Attacker& attacker = FighterRun::AttackerOf(golem);
    std::size_t towerBlows = 0;
    // Only blows on the tower are counted, so other units caught in the area would not change the
    // result.
    attacker.onAttack.AddListener([&](DamageableObject* target) { towerBlows += target == tower ? 1 : 0; },
                                  Engine::Unowned);
    attacker.Target = c.target;
    attacker.Attack();
    EXPECT_EQ(towerBlows, c.towerBlows);
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
