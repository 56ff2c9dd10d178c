// The battle simulator: headless battles of the bot against an autopilot, a line per battle and a summary.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tools/sim/SimReport.h"

namespace {
constexpr const char* USAGE =
    "usage: valdrenn sim --battles N --seed S [--rating R] [--json] [--check] [--mirror] [--digest] [--jobs J] "
    "[--report DIR]\n";
}

int main(int argc, char** argv) {
  using namespace Valdrenn::Sim;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (std::ranges::find(arguments, "--help") != arguments.end()) {
    std::printf("%s", USAGE);
    return 0;
  }
  const ParsedSimOptions parsed = ParseSimOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "valdrenn sim: %s\n%s", parsed.error.c_str(), USAGE);
    return 2;
  }
  try {
    // The game's own log lines stay in each battle's log file; the simulator prints only its results.
    const Engine::LogCapture quiet;
    const SimRun run = RunSimulation(parsed.options);
    if (parsed.options.json) {
      std::printf("%s\n", JsonReport(run).c_str());
    } else {
      for (std::size_t i = 0; i < run.battles.size(); ++i) {
        std::printf("%s", DigestLines(static_cast<int>(i) + 1, run.battles[i]).c_str());
        std::printf("%s\n", BattleLine(static_cast<int>(i) + 1, run.battles[i]).c_str());
      }
      std::printf("%s\n", Summary(run, parsed.options).c_str());
    }
    // A check fails the run when any battle broke a rule.
    const bool faulty = std::ranges::any_of(run.battles, [](const BattleResult& b) { return !b.fault.empty(); });
    return faulty ? 1 : 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "valdrenn sim: %s\n", error.what());
    return 1;
  }
}
