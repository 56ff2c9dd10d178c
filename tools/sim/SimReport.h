#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/SimBattle.h"

namespace Valdrenn::Sim {

struct SimOptions {
  int battles = 1;
  std::uint32_t seed = 1;
  int rating = 0;
  bool json = false;
};

// Reads "--battles N --seed S [--rating R] [--json]"; a bad or unknown argument gives an error text.
struct ParsedSimOptions {
  SimOptions options;
  std::string error;
};
ParsedSimOptions ParseSimOptions(const std::vector<std::string>& arguments);

// Battle i uses seed S + i; frame times of all battles are gathered.
struct SimRun {
  std::vector<BattleResult> battles;
  std::vector<double> frameSeconds;
};
SimRun RunSimulation(const SimOptions& options);

// "battle 3: bot won in 212.4 s, towers 0 / 1830, hired 41 / 37" (player first).
std::string BattleLine(int index, const BattleResult& result);
// Win share, mean length, frame time median and 99th percentile.
std::string Summary(const SimRun& run);
// The same as one JSON document.
std::string JsonReport(const SimRun& run);

}  // namespace Valdrenn::Sim
