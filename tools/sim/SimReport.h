#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/sim/SimBattle.h"

namespace Valdrenn::Sim {

struct SimOptions {
  static constexpr int MIRROR_RATING = 2000;      // of mirror battles when no rating is given
  static constexpr int MIRROR_MIN_RATING = 1000;  // below it the bot's mana pace and random batches are its own

  int battles = 1;
  std::uint32_t seed = 1;
  int rating = 0;
  bool json = false;
  bool check = false;
  bool mirror = false;
  bool digest = false;              // each battle's fingerprint after every second (BattleDigest)
  int jobs = 1;                     // processes that share the battles
  std::filesystem::path reportDir;  // where the page of plots goes; none when empty
};

// Reads "--battles N --seed S [--rating R] [--json] [--check] [--mirror] [--digest] [--jobs J] [--report DIR]";
// a bad or unknown argument gives an error text.
struct ParsedSimOptions {
  SimOptions options;
  std::string error;
};
ParsedSimOptions ParseSimOptions(const std::vector<std::string>& arguments);

// Battle i uses seed S + i; frame times of all battles are gathered. With several jobs, each runs every J-th
// battle in a process of its own and the results come back in battle order.
struct SimRun {
  std::vector<BattleResult> battles;
  std::vector<double> frameSeconds;
};
SimRun RunSimulation(const SimOptions& options);

// The figures of a run: shares of 0 to 1, lengths in game seconds, frame times in milliseconds.
struct SimFigures {
  struct CardFigures {
    int decks = 0;  // battle sides whose deck held the card
    int wins = 0;   // of those, the sides that won
    double winShare() const { return decks > 0 ? static_cast<double>(wins) / decks : 0; }
  };
  int battles = 0;
  double playerWinShare = 0;  // the left side: the autopilot, or in mirror battles the bot's rules
  double botWinShare = 0;
  double clockShare = 0;      // battles ended by the clock with both towers standing
  double meanSeconds = 0;
  double medianSeconds = 0;
  double frameMedianMs = 0;
  double frameP99Ms = 0;
  int faults = 0;             // battles in which the check found a fault
  std::map<std::string, CardFigures> cards;  // by card name, over both sides' decks
};
SimFigures FiguresOf(const SimRun& run);
// The value at fraction `share` (0 to 1) of the values, or 0 without any.
double Percentile(std::vector<double> values, double share);

// "battle 3: bot won in 212.4 s, towers 0 / 1830, hired 41 / 37" (player first), with the fault when there is one.
std::string BattleLine(int index, const BattleResult& result);
// "battle 3 second 12 5c0ffee15bad0a55": a line for each second of the battle's fingerprints, in order.
std::string DigestLines(int index, const BattleResult& result);
// Win shares, lengths, the clock's share, frame times; per card in mirror runs; the faults of a check.
std::string Summary(const SimRun& run, const SimOptions& options);
// The same as one JSON document.
std::string JsonReport(const SimRun& run);

}  // namespace Valdrenn::Sim
