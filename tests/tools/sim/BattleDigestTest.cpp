/*
 * Checks that a battle's digest reacts to small changes and comes out the same for equal battles.
 * The first test edits a live battle by hand and calls BattleDigest() around each edit. The second
 * runs whole simulated battles and compares the digests they collect, also in their printed form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "tests/game/units/FighterTesting.h"
#include "tools/sim/BattleDigest.h"
#include "tools/sim/SimReport.h"

namespace Valdrenn::Sim {
namespace {

constexpr int SPEARMAN = 1;

// The fingerprint tells a battle apart by the least change of what decides it: a fighter's place by one float step,
// a point of health, the mana, the mode; and the same battle gives it back.
TEST(BattleDigest, ChangesWithTheLeastChangeOfAPlaceAHealthOrAnArmysManaAndMode) {
  Testing::BattleRun run;
  run.Bot().StopDecisions();
  Gameplay::Units::Unit& fighter = Testing::FighterRun::Enlist(run.Bot(), SPEARMAN, {20, 0, 0});
  const std::uint64_t before = BattleDigest();
  EXPECT_EQ(BattleDigest(), before);

  // The place is kept so that it can be put back: getting the first digest again shows that the
  // digest follows the present state, not the edits made on the way.
  const Engine::Vector3 at = fighter.transform().position();
  fighter.transform().SetPosition({std::nextafter(at.x, 100.0f), at.y, 0});
  EXPECT_NE(BattleDigest(), before) << "a place one float step away";
  fighter.transform().SetPosition(at);
  EXPECT_EQ(BattleDigest(), before);

  // From here on nothing is undone, so each digest is compared with the one just before it.
  // Against the first digest, the lost health alone would make the later checks pass.
  fighter.TakeDamage(1);
  const std::uint64_t hurt = BattleDigest();
  EXPECT_NE(hurt, before) << "a point of health";
  run.Army().AddMana(1);
  const std::uint64_t richer = BattleDigest();
  EXPECT_NE(richer, hurt) << "a point of mana";
  run.Army().ActivateAttackMode();
  EXPECT_NE(BattleDigest(), richer) << "the army's mode";
}

TEST(BattleDigest, TheSimulatorTakesOneAfterEverySecondAndTheSameSeedGivesTheSame) {
  const Engine::LogCapture quiet;
  SimOptions options;
  options.seed = 3;
  options.digest = true;
  const SimRun first = RunSimulation(options);
  ASSERT_EQ(first.battles.size(), 1u);
  const BattleResult& battle = first.battles[0];
  // A last second that is not complete gets no digest: a battle of 75.4 seconds has 75.
  EXPECT_EQ(battle.digests.size(), static_cast<std::size_t>(std::floor(battle.seconds)));
  EXPECT_EQ(RunSimulation(options).battles[0].digests, battle.digests);
  char firstLine[64];
  // Seconds are printed from 1 while the digests are indexed from 0, and the digest is padded with
  // zeros to 16 hex digits.
  std::snprintf(firstLine, sizeof firstLine, "battle 4 second 1 %016llx\n",
                static_cast<unsigned long long>(battle.digests[0]));
  EXPECT_TRUE(DigestLines(4, battle).starts_with(firstLine)) << DigestLines(4, battle);
  options.seed = 4;
  EXPECT_NE(RunSimulation(options).battles[0].digests, battle.digests);
}

}  // namespace
}  // namespace Valdrenn::Sim
