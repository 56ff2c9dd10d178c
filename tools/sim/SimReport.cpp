#include "tools/sim/SimReport.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>
#include <stdexcept>

#include "engine/json/Json.h"

namespace Valdrenn::Sim {

namespace {

// The whole of `text` as a number of type T, or nothing.
template <class T>
bool ReadNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// The value at fraction `share` (0 to 1) of the sorted times, in milliseconds; 0 without frames.
double PercentileMs(std::vector<double> seconds, double share) {
  if (seconds.empty()) return 0;
  const auto at = seconds.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(seconds.size() - 1));
  std::nth_element(seconds.begin(), at, seconds.end());
  return *at * 1000;
}

std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-sim-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
  return pattern;
}

struct Totals {
  double winShare = 0;
  double meanSeconds = 0;
  double medianMs = 0;
  double p99Ms = 0;
};

Totals TotalsOf(const SimRun& run) {
  Totals totals;
  if (!run.battles.empty()) {
    const double count = static_cast<double>(run.battles.size());
    totals.winShare = static_cast<double>(std::ranges::count_if(run.battles, &BattleResult::playerWon)) / count;
    totals.meanSeconds = std::accumulate(run.battles.begin(), run.battles.end(), 0.0,
                                         [](double sum, const BattleResult& b) { return sum + b.seconds; }) /
                         count;
  }
  totals.medianMs = PercentileMs(run.frameSeconds, 0.5);
  totals.p99Ms = PercentileMs(run.frameSeconds, 0.99);
  return totals;
}

const char* Winner(const BattleResult& result) {
  if (!result.finished) return "no result";
  return result.playerWon ? "player won" : "bot won";
}

}  // namespace

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& arguments) {
  ParsedSimOptions parsed;
  SimOptions& options = parsed.options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--json") {
      options.json = true;
      continue;
    }
    if (name != "--battles" && name != "--seed" && name != "--rating") {
      parsed.error = "unknown argument: " + name;
      return parsed;
    }
    if (i + 1 == arguments.size()) {
      parsed.error = name + " needs a value";
      return parsed;
    }
    const std::string& value = arguments[++i];
    const bool read = name == "--battles" ? ReadNumber(value, options.battles) && options.battles > 0
                      : name == "--seed"  ? ReadNumber(value, options.seed)
                                          : ReadNumber(value, options.rating) && options.rating >= 0;
    if (!read) {
      parsed.error = "bad value for " + name + ": " + value;
      return parsed;
    }
  }
  return parsed;
}

SimRun RunSimulation(const SimOptions& options) {
  SimRun run;
  const std::filesystem::path folder = FreshFolder();
  for (int i = 0; i < options.battles; ++i) {
    const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(i);
    run.battles.push_back(RunBattle(seed, options.rating, folder / ("battle-" + std::to_string(i)), run.frameSeconds));
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return run;
}

std::string BattleLine(int index, const BattleResult& result) {
  char line[200];
  std::snprintf(line, sizeof line, "battle %d: %s in %.1f s, towers %d / %d, hired %d / %d", index, Winner(result),
                static_cast<double>(result.seconds), result.playerTowerHealth, result.botTowerHealth,
                result.playerHired, result.botHired);
  return line;
}

std::string Summary(const SimRun& run) {
  const Totals totals = TotalsOf(run);
  char line[240];
  std::snprintf(line, sizeof line,
                "%zu battles: player wins %.0f %%, mean length %.1f s, frame time median %.3f ms, 99th percentile "
                "%.3f ms",
                run.battles.size(), totals.winShare * 100, totals.meanSeconds, totals.medianMs, totals.p99Ms);
  return line;
}

std::string JsonReport(const SimRun& run) {
  Engine::Json battles = Engine::Json::array();
  for (const BattleResult& b : run.battles) {
    battles.push_back({{"winner", b.finished ? (b.playerWon ? "player" : "bot") : "none"},
                       {"seconds", b.seconds},
                       {"playerTowerHealth", b.playerTowerHealth},
                       {"botTowerHealth", b.botTowerHealth},
                       {"playerHired", b.playerHired},
                       {"botHired", b.botHired}});
  }
  const Totals totals = TotalsOf(run);
  const Engine::Json report = {{"battles", battles},
                               {"summary",
                                {{"battles", run.battles.size()},
                                 {"playerWinShare", totals.winShare},
                                 {"meanSeconds", totals.meanSeconds},
                                 {"frameMedianMs", totals.medianMs},
                                 {"frameP99Ms", totals.p99Ms}}}};
  return report.dump();
}

}  // namespace Valdrenn::Sim
