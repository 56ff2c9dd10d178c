#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/units/abilities/CycleSpawner.h"
#include "game/units/abilities/OnceSpawner.h"
#include "tests/game/units/abilities/AbilityTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::Units::Unit;
using namespace Gameplay::Units::Abilities;

constexpr int PLAYER = AbilityRun::PLAYER;
constexpr int BOT = AbilityRun::BOT;
constexpr double FRAME = 1.0 / 64;  // a frame time that sums exactly in floats

std::vector<Unit*>& Minions(Gameplay::Towers::Army& army) { return army.Units[Unit::Bannerman]; }

// A fighter of card `cardName` back in its pool, taken out again as a new one of `side`.
void Reuse(AbilityRun& run, Unit& fighter, const char* cardName, int side) {
  ASSERT_FALSE(fighter.gameObject().activeSelf());
  fighter.gameObject().SetActive(true);
  fighter.OnObjectSpawn();
  fighter.SetUnitStats(1, side, AbilityRun::CardNamed(cardName).stats, true);
  run.Step();
}

TEST(CycleSpawner, SummonsAfterItsDelayThenOnceTheCooldownHasRunAndItsMinionIsGone) {
  struct Case {
    int killAtCall;    // the first minion is killed right after this call
    int secondSummon;  // the call that brings the next one
  };
  // Delay 0.1 s is counted at call 7 (7/64 s), so the first summoning comes at call 8; the cooldown of 5 s is
  // counted 320 calls later, at call 328.
  for (const Case test : {Case{100, 329}, Case{400, 401}}) {
    SCOPED_TRACE("killed after call " + std::to_string(test.killAtCall));
    AbilityRun run;
    Unit& warden = run.Place("Grave Warden", PLAYER, {8, 0, 0});
    auto& spawner = *warden.GetComponent<CycleSpawner>();
    spawner._startDelay = 0.1f;
    spawner._cycleCooldown = 5;
    spawner._maxMinionCount = 1;

    std::vector<int> summoningCalls;
    for (int call = 1; call <= 450; ++call) {
      run.runtime.Step(FRAME);
      const std::size_t before = Minions(run.Army()).size();
      spawner.Spawn();
      if (Minions(run.Army()).size() > before) summoningCalls.push_back(call);
      if (call == test.killAtCall) {
        EXPECT_EQ(spawner.currentMinionCount(), 1);
        Minions(run.Army()).front()->TakeDamage(100000);
        EXPECT_EQ(spawner.currentMinionCount(), 0);
      }
    }

    EXPECT_EQ(summoningCalls, (std::vector<int>{8, test.secondSummon}));
    EXPECT_EQ(spawner.currentMinionCount(), 1);
  }
}

TEST(OnceSpawner, EachCallSummonsAWaveWhoseHitsAreTheSummonersUntilItsNextLife) {
  AbilityRun run;
  Unit& mother = run.Place("Brood Mother", BOT, {20, 0, 0});
  auto& spawner = *mother.GetComponent<OnceSpawner>();
  int summonerHits = 0;
  const auto countHits = [&] { mother.onHit.AddListener([&summonerHits] { ++summonerHits; }, Engine::Unowned); };
  countHits();

  spawner.Spawn();
  spawner.Spawn();
  run.StepSeconds(spawner._startDelay + 0.05f);
  ASSERT_EQ(Minions(run.Bot()).size(), 2 * spawner._spawnPoints.size());
  Unit& minion = *Minions(run.Bot()).front();
  EXPECT_EQ(minion.Level(), mother.Level());
  minion.TakeDamage(1);
  EXPECT_EQ(summonerHits, 1);

  // Killed, the mother goes back to her pool; taken out again as a new fighter, she still hears her minions' hits.
  mother.TakeDamage(100000);
  run.StepSeconds(Unit::DEATH_SECONDS + 0.1f);
  Reuse(run, mother, "Brood Mother", BOT);
  countHits();
  summonerHits = 0;
  minion.TakeDamage(1);
  EXPECT_EQ(summonerHits, 1);
}

TEST(CycleSpawner, BackFromItsPoolItGoesOnWithTheCountAndTimerOfItsPreviousLife) {
  AbilityRun run;
  Unit& warden = run.Place("Grave Warden", PLAYER, {8, 0, 0});
  auto& spawner = *warden.GetComponent<CycleSpawner>();
  spawner._maxMinionCount = 1;
  const auto callFor = [&](double seconds) {
    const std::size_t before = Minions(run.Army()).size();
    for (int call = 0; call < static_cast<int>(seconds / FRAME); ++call) {
      run.runtime.Step(FRAME);
      spawner.Spawn();
    }
    return Minions(run.Army()).size() - before;
  };
  ASSERT_EQ(callFor(spawner._startDelay + 0.1), 1u);
  Unit& minion = *Minions(run.Army()).front();

  warden.TakeDamage(100000);
  run.StepSeconds(Unit::DEATH_SECONDS + 0.1f);
  Reuse(run, warden, "Grave Warden", PLAYER);
  EXPECT_EQ(spawner.currentMinionCount(), 1);
  EXPECT_EQ(callFor(spawner._cycleCooldown + 1), 0u) << "its minion of the previous life still stands";
  minion.TakeDamage(100000);
  EXPECT_EQ(spawner.currentMinionCount(), 0);
  run.Step();  // the dead minion leaves its army's lists
  EXPECT_EQ(callFor(FRAME), 1u) << "no new start delay: the next call summons";
}

}  // namespace
}  // namespace Valdrenn::Testing
