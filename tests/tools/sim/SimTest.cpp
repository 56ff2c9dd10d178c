/*
 * Runs the battle simulator as a library and checks its results, its report and its option parser.
 * The battle tests fill in SimOptions, call RunSimulation and look at each BattleResult, then run
 * again and compare the lists of battles for equality. That comparison is what shows that a seed
 * fixes the battles, whether they run in one job or in two. The parser test needs no battle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/support/TempDataFolder.h"
#include "tools/sim/SimReport.h"

namespace Valdrenn::Sim {
namespace {

TEST(Simulator, EveryBattleEndsWithAResultAndTheSameSeedGivesTheSameBattles) {
  const Engine::LogCapture quiet;
  SimOptions options;
  options.battles = 3;
  const SimRun first = RunSimulation(options);
  ASSERT_EQ(first.battles.size(), 3u);
  for (const BattleResult& battle : first.battles) {
    EXPECT_TRUE(battle.finished) << BattleLine(0, battle);
    EXPECT_GT(battle.playerHired + battle.botHired, 0);
    // The towers are not required to fall: a battle in which both stand passes if it lasted at
    // least 300 seconds.
    EXPECT_TRUE(battle.playerTowerHealth == 0 || battle.botTowerHealth == 0 || battle.seconds >= 300)
        << "a battle ends by a tower or by the clock: " << BattleLine(0, battle);
    // The smaller of the two healths is enough to show that neither is negative.
    EXPECT_GE(std::min(battle.playerTowerHealth, battle.botTowerHealth), 0) << "as the screen shows it";
  }
  EXPECT_EQ(RunSimulation(options).battles, first.battles);
}

TEST(Simulator, MirrorBattlesCheckedInJobsGiveBothDecksThePlotsAndTheSameBattlesAsOneProcess) {
  const Engine::LogCapture quiet;
  const Engine::Testing::TempDataFolder report;
  SimOptions options;
  options.battles = 2;
  options.seed = 5;
  // Mirror battles need a rating of 1000 or more, a limit that the options test below checks in
  // the parser.
  options.rating = 2000;
  options.check = options.mirror = true;
  options.jobs = 2;
  // The fixture makes only the parent folder, so the run has to create "plots" itself before it
  // can write there.
  options.reportDir = report.path() / "plots";
  const SimRun inJobs = RunSimulation(options);
  ASSERT_EQ(inJobs.battles.size(), 2u);
  for (const BattleResult& battle : inJobs.battles) {
    EXPECT_EQ(battle.fault, "") << BattleLine(0, battle);
    EXPECT_EQ(battle.playerDeck.size(), 4u);
    EXPECT_EQ(battle.botDeck.size(), 4u);
    // The flag must agree with the other fields both ways: set when a finished battle left both
    // towers standing, clear in every other case.
    EXPECT_EQ(battle.byClock, battle.finished && battle.playerTowerHealth > 0 && battle.botTowerHealth > 0);
  }
  EXPECT_FALSE(inJobs.frameSeconds.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(options.reportDir / "index.html"));
  for (const char* file : {"sides.svg", "cards.svg", "lengths.svg", "endings.svg"}) {
    // Every place and size in a plot lies within the picture.
    std::ifstream in(options.reportDir / file);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading space keeps stroke-width from matching as width, and leaving out % skips
    // relative sizes such as width="100%". The raw string needs its own delimiter because the
    // pattern itself contains a parenthesis followed by a quote.
    const std::regex measure(R"re( (x|y|x1|y1|x2|y2|width|height)="([^"%]*)")re");
    int measures = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), measure); it != std::sregex_iterator(); ++it) {
      const double value = std::stod((*it)[2].str());
      EXPECT_TRUE(value >= 0 && value <= 1000) << file << ": " << it->str();
      ++measures;
    }
    // Without this check a missing or empty file would pass, as the loop above would have nothing
    // to look at.
    EXPECT_GT(measures, 0) << file;
  }

  // Only the number of jobs and the report change; the seed, rating and mirror setting stay, so
  // the battles must be equal in content and order.
  options.jobs = 1;
  options.reportDir.clear();
  EXPECT_EQ(RunSimulation(options).battles, inJobs.battles);
}

TEST(SimulatorOptions, ReadsTheOptionsAndRefusesAnythingElse) {
  const ParsedSimOptions good = ParseSimOptions({"--battles", "20", "--seed", "7", "--rating", "450", "--json",
                                                 "--check", "--digest", "--jobs", "3", "--report", "out"});
  EXPECT_EQ(good.error, "");
  EXPECT_EQ(good.options.battles, 20);
  EXPECT_EQ(good.options.seed, 7u);
  EXPECT_EQ(good.options.rating, 450);
  EXPECT_TRUE(good.options.json);
  EXPECT_TRUE(good.options.check);
  EXPECT_FALSE(good.options.mirror);
  EXPECT_TRUE(good.options.digest);
  EXPECT_EQ(good.options.jobs, 3);
  EXPECT_EQ(good.options.reportDir, "out");
  // With no --rating given, --mirror brings its own rating, so it does not run into the refusal
  // tested in the last row below.
  EXPECT_EQ(ParseSimOptions({"--mirror"}).options.rating, SimOptions::MIRROR_RATING);

  // Each row is refused for one reason and compared by its full message. "3x" shows that a number
  // with something after it is not cut down to 3, and 999 is the highest whole rating that
  // --mirror refuses.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } bad[] = {
      {{"--battles", "0"}, "bad value for --battles: 0"},
      {{"--battles", "3x"}, "bad value for --battles: 3x"},
      {{"--rating", "-5"}, "bad value for --rating: -5"},
      {{"--jobs", "0"}, "bad value for --jobs: 0"},
      {{"--seed"}, "--seed needs a value"},
      {{"--speed", "2"}, "unknown argument: --speed"},
      {{"--mirror", "--rating", "999"},
       "--mirror needs a rating of 1000 or more (below it the bot earns mana more slowly than a player and hires at "
       "random)"},
  };
  for (const auto& row : bad) EXPECT_EQ(ParseSimOptions(row.arguments).error, row.error);
}

}  // namespace
}  // namespace Valdrenn::Sim
