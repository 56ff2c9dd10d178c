/*
 * Takes single fighters through a life: getting a card's statistics, dying, going back to the pool
 * and coming out again. A fighter is struck, stunned or signalled directly, and the battle is then
 * moved on by frames, so what happens at once can be told from what waits for a later frame. The
 * cases of one test share the fixture's battle, so queue and sound counts are compared with values
 * taken just before the death, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "game/core/MainSettings.h"
#include "game/units/fighters/HealthBar.h"
#include "game/units/fighters/Mover.h"
#include "game/units/fighters/SideMark.h"
#include "tests/game/units/FighterTesting.h"

namespace Valdrenn::Testing {
namespace {

constexpr Engine::Color RED = Gameplay::Units::SideMark::BOT_COLOR;
constexpr Engine::Color BLUE = Gameplay::Units::SideMark::PLAYER_COLOR;

class UnitTest : public ::testing::Test {
 protected:
  FighterRun run;
  const Engine::Vector3 middle{FighterRun::LANE_MIDDLE, 0, 0};
};

TEST_F(UnitTest, StatisticsGrowWithTheLevelAndTheSideDecidesArmyAndColour) {
  const UnitStats& stats = BattleRun::CardOf(FighterRun::SPEARMAN).stats;
  struct Case {
    int level;
    int side;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{2, -1}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", side " << c.side);
    FighterRun::Unit& unit = FighterRun::Take(FighterRun::SPEARMAN, middle);
    unit.SetUnitStats(c.level, c.side, stats, false);
    const int health = c.level == 1 ? stats.health : MainSettings::ValueInLevel(stats.health, 2);
    const int damage = c.level == 1 ? stats.damage : MainSettings::ValueInLevel(stats.damage, 2);
    EXPECT_EQ(unit.CurrentHealth(), health);
    EXPECT_EQ(FighterRun::AttackerOf(unit).damage, damage);
    EXPECT_FLOAT_EQ(FighterRun::AttackerOf(unit).hitSpeed, stats.hitSpeed);
    EXPECT_FLOAT_EQ(unit.ai->mover()->speed, stats.GetSpeed());
    EXPECT_EQ(unit.Level(), c.level);
    // The two armies have different types, so one arm is cast to the base they share and the other
    // converts to it.
    EXPECT_EQ(unit.army(), c.side == 1 ? static_cast<FighterRun::SideArmy*>(&run.Army()) : &run.Bot());
    EXPECT_EQ(unit._healthBar->myColor(), c.side == 1 ? BLUE : RED);
  }
  // If ValueInLevel gave back its input, the level 2 cases above would pass without any growth;
  // this rules that out.
  EXPECT_GT(MainSettings::ValueInLevel(stats.health, 2), stats.health);
}

// The ways a fighter's death can be asked for twice: a blow or a second death signal after the first death.
TEST_F(UnitTest, AFighterDiesOnceAndGoesBackToItsPoolOnce) {
  struct Case {
    const char* name;
    std::function<void(FighterRun::Unit&)> firstDeath;
    std::function<void(FighterRun::Unit&)> secondDeath;
  };
  const auto kill = [](FighterRun::Unit& unit) { unit.TakeDamage(1'000'000); };
  const auto selfDestruct = [](FighterRun::Unit& unit) { unit.onDead.Invoke(); };
  const Case cases[] = {{"killed, then signalled again", kill, selfDestruct},
                        {"self-destructed, then struck", selfDestruct, kill},
                        {"self-destructed twice", selfDestruct, selfDestruct}};
  const std::string pool = BattleRun::CardOf(FighterRun::SPEARMAN).associatedTemplate->name;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& bot = run.Bot();
    FighterRun::Unit& unit = FighterRun::Enlist(bot, FighterRun::SPEARMAN, middle);
    // Taken while the fighter is already out of the pool, so one return reads as queued + 1 and a
    // double one as queued + 2.
    const std::size_t queued = Gameplay::ObjectPooler::Instance->QueuedCount(pool);
    const int deathSounds = BattleRun::Plays("death_small");
    c.firstDeath(unit);
    EXPECT_FALSE(unit.IsAlive());
    EXPECT_TRUE(FighterRun::Listed(bot, unit)) << "until the next frame";
    // The second death is asked for twice: here in the same frame, while the army still lists the
    // fighter, and again after the step, when it is off the lists but its death animation still
    // plays.
    c.secondDeath(unit);
    run.Step();
    c.secondDeath(unit);
    EXPECT_FALSE(FighterRun::Listed(bot, unit));
    run.StepSeconds(Gameplay::Units::Unit::DEATH_SECONDS - 0.1f);
    EXPECT_TRUE(unit.gameObject().activeSelf()) << "the death animation plays";
    run.StepSeconds(0.2f);
    EXPECT_FALSE(unit.gameObject().activeSelf());
    // Leaves time for a late second return to the pool or a late second sound to show before the
    // counts are read.
    run.StepSeconds(3);
    EXPECT_EQ(Gameplay::ObjectPooler::Instance->QueuedCount(pool), queued + 1);
    EXPECT_EQ(BattleRun::Plays("death_small"), deathSounds + 1);
  }
}

TEST_F(UnitTest, AFighterKilledInsideItsTowerLeavesItsArmyAndGoesBackToItsPoolAtOnce) {
  auto& bot = run.Bot();
  FighterRun::Unit& unit = FighterRun::Enlist(bot, FighterRun::SPEARMAN, bot.transform().position());
  const std::string pool = BattleRun::CardOf(FighterRun::SPEARMAN).associatedTemplate->name;
  const std::size_t queued = Gameplay::ObjectPooler::Instance->QueuedCount(pool);
  unit.gameObject().SetActive(false);  // hidden in the tower, where area blows still reach it
  // No frame runs between this blow and the two checks after it, so leaving the lists and joining
  // the queue must both happen inside the call. A fighter killed in the open stays listed until
  // the next frame.
  unit.TakeDamage(1'000'000);
  EXPECT_FALSE(FighterRun::Listed(bot, unit));
  EXPECT_EQ(Gameplay::ObjectPooler::Instance->QueuedCount(pool), queued + 1);
  bot.ActivateTowerMode();
  bot.ActivateDefenseMode();
  run.StepSeconds(4);
  EXPECT_FALSE(unit.gameObject().activeSelf()) << "not brought out with the army";
}

TEST_F(UnitTest, AFighterBackFromItsPoolStartsUnstunnedAnimatedAndReadyToStrike) {
  FighterRun::Unit& unit = FighterRun::Enlist(run.Bot(), FighterRun::SPEARMAN, middle);
  Gameplay::Units::Attacker& attacker = FighterRun::AttackerOf(unit);
  unit.Stun(10);
  attacker.StartAttack();
  run.StepSeconds(attacker.firstAttackDelay + 0.2f);  // the first attack animation waits out its hit interval
  unit.TakeDamage(1'000'000);                          // dies stunned, mid-rhythm
  run.StepSeconds(Gameplay::Units::Unit::DEATH_SECONDS + 0.2f);
  // A hard stop, since the reuse below means nothing unless the fighter has really left the scene.
  ASSERT_FALSE(unit.gameObject().activeSelf());

  // The pool's take-out: activate, then tell it.
  unit.gameObject().SetActive(true);
  unit.OnObjectSpawn();
  int decisions = 0;
  unit.ai->onDefenseMode.AddListener([&] { ++decisions; }, Engine::Unowned);
  unit.ai->OnDefenseMode();
  EXPECT_EQ(decisions, 1) << "not stunned";
  EXPECT_EQ(FighterRun::AnimatorOf(unit).speed(), 1) << "the animation runs";
  EXPECT_FALSE(attacker.isAttacking);
  AttackStarts starts(FighterRun::AnimatorOf(unit));
  attacker.StartAttack();
  for (int frame = 0; frame < 40; ++frame) {
    run.Step();
    starts.Look();
  }
  // One start is wanted in the 40 frames: none would mean the old rhythm still blocks the attack,
  // two that the hit interval is not kept.
  EXPECT_EQ(starts.times.size(), 1u) << "able to strike";
}

}  // namespace
}  // namespace Valdrenn::Testing
