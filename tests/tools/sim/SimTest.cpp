#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tools/sim/SimReport.h"

namespace Valdrenn::Sim {
namespace {

TEST(Simulator, EveryBattleEndsWithAResultAndTheSameSeedGivesTheSameBattles) {
  const Engine::LogCapture quiet;
  const SimOptions options{.battles = 3, .seed = 1};
  const SimRun first = RunSimulation(options);
  ASSERT_EQ(first.battles.size(), 3u);
  for (const BattleResult& battle : first.battles) {
    EXPECT_TRUE(battle.finished) << BattleLine(0, battle);
    EXPECT_GT(battle.playerHired + battle.botHired, 0);
    EXPECT_TRUE(battle.playerTowerHealth <= 0 || battle.botTowerHealth <= 0 || battle.seconds >= 300)
        << "a battle ends by a tower or by the clock: " << BattleLine(0, battle);
  }
  EXPECT_EQ(RunSimulation(options).battles, first.battles);
}

TEST(SimulatorOptions, ReadsTheFourOptionsAndRefusesAnythingElse) {
  const ParsedSimOptions good = ParseSimOptions({"--battles", "20", "--seed", "7", "--rating", "450", "--json"});
  EXPECT_EQ(good.error, "");
  EXPECT_EQ(good.options.battles, 20);
  EXPECT_EQ(good.options.seed, 7u);
  EXPECT_EQ(good.options.rating, 450);
  EXPECT_TRUE(good.options.json);

  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } bad[] = {
      {{"--battles", "0"}, "bad value for --battles: 0"},
      {{"--battles", "3x"}, "bad value for --battles: 3x"},
      {{"--rating", "-5"}, "bad value for --rating: -5"},
      {{"--seed"}, "--seed needs a value"},
      {{"--speed", "2"}, "unknown argument: --speed"},
  };
  for (const auto& row : bad) EXPECT_EQ(ParseSimOptions(row.arguments).error, row.error);
}

}  // namespace
}  // namespace Valdrenn::Sim
