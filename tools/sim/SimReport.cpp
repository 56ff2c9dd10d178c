/*
 * Runs a series of battles and turns their results into text, JSON and plots. ParseSimOptions
 * reads the command line into SimOptions, and RunSimulation plays the battles either in this
 * process or spread over forked jobs that send their shares back as JSON through pipes. FiguresOf
 * then sums the results into shares, lengths and frame times, which Summary, JsonReport and the
 * plot page draw on. Battle i gets the base seed plus i, and the merged list is put back in battle
 * order, so the number of jobs does not change which battles are played or where they stand.
 */
#include "tools/sim/SimReport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"
#include "tools/sim/SimPlots.h"

namespace Valdrenn::Sim {

namespace {

// The whole of `text` as a number of type T, or nothing.
template <class T>
bool ReadNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12" is read, but "12x" stops early and is refused, as are an
  // empty text, a number too large for T and a leading plus or space.
  return error == std::errc() && stop == end;
}

std::filesystem::path FreshFolder() {
  // mkdtemp replaces the six X's in place, so it needs a string of our own to write to, which then
  // holds the folder's real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-sim-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
  return pattern;
}

const char* Winner(const BattleResult& result) {
  // Comes first because playerWon is also false when a battle has no result, which would otherwise
  // read as a win for the bot.
  if (!result.finished) return "none";
  return result.playerWon ? "player" : "bot";
}

BattleSetup SetupOf(const SimOptions& options, int index) {
  // With seed 100, battle 3 is played with seed 103, so it can be repeated alone as a run of one
  // battle with that seed. The sum is unsigned and wraps round past the largest seed.
  return {.seed = options.seed + static_cast<std::uint32_t>(index),
          .rating = options.rating,
          .mirror = options.mirror,
          .check = options.check,
          .digest = options.digest};
}

// Battles first, first + step, ... of the run, in this process.
void RunShare(const SimOptions& options, int first, int step, const std::filesystem::path& folder,
              std::vector<BattleResult>& battles, std::vector<double>& frameSeconds) {
  for (int i = first; i < options.battles; i += step) {
    // Each battle gets a folder of its own, named by its index in the whole run, so jobs working
    // side by side do not share data.
    battles.push_back(RunBattle(SetupOf(options, i), folder / ("battle-" + std::to_string(i)), frameSeconds));
  }
}

void WriteAll(int fd, const std::string& text) {
  // One write may take only part of the text, so the loop goes on from what has been taken. After
  // an error the rest is left unsent, and the cut-off JSON then fails to parse in ReadShare.
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  // Reads until every copy of the pipe's write end is closed, so the end of the text is the sender
  // closing its end or exiting.
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// What a job process sends back: its battles and its frame times (whole tenths of a microsecond, to keep it short).
std::string ShareText(const std::vector<BattleResult>& battles, const std::vector<double>& frameSeconds) {
  Engine::Json share = {{"battles", Engine::Json::array()}, {"frames", Engine::Json::array()}};
  for (const BattleResult& battle : battles) share["battles"].push_back(Engine::ToJson(battle));
  // A frame of 0.0012345 s is sent as 12345; ReadShare divides by the same 1e7.
  for (const double seconds : frameSeconds) share["frames"].push_back(std::llround(seconds * 1e7));
  return share.dump();
}

void ReadShare(const std::string& text, std::vector<BattleResult>& battles, std::vector<double>& frameSeconds) {
  std::string error;
  const std::optional<Engine::Json> share = Engine::ParseJson(text, &error);
  // A text that does not parse or has no battles stops the whole run, since a gap would shift the
  // battles that RunInJobs merges by position.
  if (!share || !share->contains("battles")) throw std::runtime_error("a job sent no results: " + error);
  for (const Engine::Json& battle : share->at("battles")) {
    const Engine::JsonDecoded<BattleResult> decoded = Engine::FromJson<BattleResult>(battle);
    if (!decoded.problems.empty()) throw std::runtime_error("a job sent a damaged result: " + decoded.problems[0]);
    battles.push_back(decoded.value);
  }
  for (const Engine::Json& frame : share->at("frames")) frameSeconds.push_back(frame.get<double>() / 1e7);
}

// The jobs run in processes of their own (the game's objects exist once per process); job k runs battles k, k + J,
// ... and sends them back through a pipe.
SimRun RunInJobs(const SimOptions& options, const std::filesystem::path& folder) {
  // No more jobs than battles, so that each job has at least one: 8 jobs for 3 battles become 3.
  const int jobs = std::min(options.jobs, options.battles);
  struct Job {
    pid_t pid;
    int fd;
  };
  std::vector<Job> started;
  for (int k = 0; k < jobs; ++k) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("cannot start a job");
    // Both processes hold both ends of the pipe after the fork, and each closes the one it does
    // not use. The parent must close its write end, or its later read would never see the end of
    // the text.
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start a job");
    // The child must not leave this block by returning or throwing, or it would go on with the
    // parent's loop and start jobs of its own. It ends with _exit, which skips the exit handlers
    // and buffered output it has inherited from the parent.
    if (pid == 0) {
      ::close(ends[0]);
      std::vector<BattleResult> battles;
      std::vector<double> frames;
      int status = 0;
      try {
        RunShare(options, k, jobs, folder, battles, frames);
        WriteAll(ends[1], ShareText(battles, frames));
      } catch (const std::exception& error) {
        // The error is printed here because only the exit status tells the parent that the job
        // failed.
        std::fprintf(stderr, "valdrenn sim: job %d: %s\n", k, error.what());
        status = 1;
      }
      ::close(ends[1]);
      ::_exit(status);
    }
    ::close(ends[1]);
    started.push_back({pid, ends[0]});
  }
  std::vector<std::vector<BattleResult>> shares(static_cast<std::size_t>(jobs));
  SimRun run;
  bool failed = false;
  for (std::size_t k = 0; k < started.size(); ++k) {
    // Read before waiting: a job whose text is larger than the pipe holds blocks in its write
    // until someone reads, so waiting for its exit first would hang both.
    const std::string text = ReadAll(started[k].fd);
    ::close(started[k].fd);
    int status = 0;
    ::waitpid(started[k].pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      // Only noted for now, so that the remaining jobs are still read and waited for before the
      // run is given up.
      failed = true;
      continue;
    }
    // Frame times are appended job by job, not in battle order, which is enough for percentiles;
    // the battles are kept apart per job for the merge below.
    ReadShare(text, shares[k], run.frameSeconds);
  }
  if (failed) throw std::runtime_error("a job failed");
  const auto jobCount = static_cast<std::size_t>(jobs);
  // Undoes the dealing out of battles: with 3 jobs, battle 7 is in share 1, which holds battles 1,
  // 4 and 7, at place 7 / 3 = 2.
  for (std::size_t i = 0; i < static_cast<std::size_t>(options.battles); ++i)
    run.battles.push_back(shares.at(i % jobCount).at(i / jobCount));
  return run;
}

void AddSide(SimFigures& figures, const std::vector<std::string>& deck, bool won) {
  for (const std::string& card : deck) {
    SimFigures::CardFigures& figure = figures.cards[card];
    ++figure.decks;
    // A win adds 1 and anything else 0, so an unfinished battle counts as a deck without a win for
    // both sides.
    figure.wins += won;
  }
}

}  // namespace

// Takes its values by copy because nth_element reorders them.
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  // The place is rounded down and nothing is interpolated: of 4 values the median is at 1.5, so at
  // place 1, the lower of the middle two. A share of 1 gives the largest value; shares must lie
  // between 0 and 1 to stay within the list.
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& arguments) {
  ParsedSimOptions parsed;
  SimOptions& options = parsed.options;
  bool ratingGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Switches take no value; each name leads to the flag it sets, so a new one needs only a row
    // here and a bool in SimOptions.
    static constexpr std::pair<std::string_view, bool SimOptions::*> SWITCHES[] = {{"--json", &SimOptions::json},
                                                                                   {"--check", &SimOptions::check},
                                                                                   {"--mirror", &SimOptions::mirror},
                                                                                   {"--digest", &SimOptions::digest}};
    const auto on = std::ranges::find(SWITCHES, name, &std::pair<std::string_view, bool SimOptions::*>::first);
    if (on != std::end(SWITCHES)) {
      options.*(on->second) = true;
      continue;
    }
    // Unknown names are refused before a value is looked for, so a mistyped last argument is
    // reported as unknown and not as lacking a value.
    if (name != "--battles" && name != "--seed" && name != "--rating" && name != "--jobs" && name != "--report") {
      parsed.error = "unknown argument: " + name;
      return parsed;
    }
    if (i + 1 == arguments.size()) {
      parsed.error = name + " needs a value";
      return parsed;
    }
    // Steps past the value so that the loop does not take it for the next name.
    const std::string& value = arguments[++i];
    bool read = true;
    // The number is read straight into the options and its range tested after that, so when an
    // error is returned the options may hold the refused value.
    if (name == "--battles") read = ReadNumber(value, options.battles) && options.battles > 0;
    if (name == "--seed") read = ReadNumber(value, options.seed);
    if (name == "--rating") read = ReadNumber(value, options.rating) && options.rating >= 0;
    if (name == "--jobs") read = ReadNumber(value, options.jobs) && options.jobs > 0;
    if (name == "--report") read = !value.empty();
    if (name == "--report") options.reportDir = value;
    ratingGiven = ratingGiven || name == "--rating";
    if (!read) {
      parsed.error = "bad value for " + name + ": " + value;
      return parsed;
    }
  }
  // Waits until all arguments are read, so --mirror and --rating may come in either order and a
  // given rating is kept, even one equal to the default.
  if (options.mirror && !ratingGiven) options.rating = SimOptions::MIRROR_RATING;
  if (options.mirror && options.rating < SimOptions::MIRROR_MIN_RATING) {
    parsed.error = "--mirror needs a rating of " + std::to_string(SimOptions::MIRROR_MIN_RATING) +
                   " or more (below it the bot earns mana more slowly than a player and hires at random)";
  }
  return parsed;
}

SimRun RunSimulation(const SimOptions& options) {
  // One temporary folder holds the data of every battle and is removed whether the run succeeds or
  // throws.
  const std::filesystem::path folder = FreshFolder();
  SimRun run;
  try {
    if (options.jobs > 1) {
      run = RunInJobs(options, folder);
    } else {
      // The whole run as a single share: start at battle 0 and take every one.
      RunShare(options, 0, 1, folder, run.battles, run.frameSeconds);
    }
  } catch (...) {
    // The overload with an error code does not throw on a failed removal, so the error that ended
    // the run is the one passed on.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    throw;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  // Plots are written last and to the caller's folder, so they outlive the temporary one.
  if (!options.reportDir.empty()) WritePlotPage(run, FiguresOf(run), options, options.reportDir);
  return run;
}

SimFigures FiguresOf(const SimRun& run) {
  SimFigures figures;
  figures.battles = static_cast<int>(run.battles.size());
  std::vector<double> lengths;
  for (const BattleResult& b : run.battles) {
    lengths.push_back(b.seconds);
    // An unfinished battle is a win for neither side, so the two win shares may add up to less
    // than 1. With 10 battles, 6 won, 3 lost and 1 unfinished, they are 0.6 and 0.3.
    const bool playerWon = b.finished && b.playerWon;
    const bool botWon = b.finished && !b.playerWon;
    figures.playerWinShare += playerWon;
    figures.botWinShare += botWon;
    figures.clockShare += b.byClock;
    figures.faults += !b.fault.empty();
    AddSide(figures, b.playerDeck, playerWon);
    AddSide(figures, b.botDeck, botWon);
  }
  // A run without battles keeps its shares undivided instead of dividing by 0.
  if (figures.battles > 0) {
    const double count = figures.battles;
    figures.playerWinShare /= count;
    figures.botWinShare /= count;
    figures.clockShare /= count;
    figures.meanSeconds = std::accumulate(lengths.begin(), lengths.end(), 0.0) / count;
    figures.medianSeconds = Percentile(lengths, 0.5);
  }
  // Percentile works in seconds here, and the figures are in milliseconds.
  figures.frameMedianMs = Percentile(run.frameSeconds, 0.5) * 1000;
  figures.frameP99Ms = Percentile(run.frameSeconds, 0.99) * 1000;
  return figures;
}

std::string BattleLine(int index, const BattleResult& result) {
  const char* winner = !result.finished ? "no result" : result.playerWon ? "player won" : "bot won";
  char line[200];
  std::snprintf(line, sizeof line, "battle %d: %s in %.1f s%s, towers %d / %d, hired %d / %d", index, winner,
                static_cast<double>(result.seconds), result.byClock ? " by the clock" : "", result.playerTowerHealth,
                result.botTowerHealth, result.playerHired, result.botHired);
  // The fault is added as a string, outside the fixed buffer, so a long one is not cut short.
  return result.fault.empty() ? line : std::string(line) + "; fault " + result.fault;
}

std::string DigestLines(int index, const BattleResult& result) {
  std::string lines;
  for (std::size_t second = 0; second < result.digests.size(); ++second) {
    char line[80];
    // Digests are stored from place 0 but taken after whole seconds, so the first is printed as
    // second 1. Sixteen digits with leading zeros keep the lines the same width and easy to
    // compare between runs.
    std::snprintf(line, sizeof line, "battle %d second %zu %016llx\n", index, second + 1,
                  static_cast<unsigned long long>(result.digests[second]));
    lines += line;
  }
  return lines;
}

std::string Summary(const SimRun& run, const SimOptions& options) {
  const SimFigures figures = FiguresOf(run);
  char text[400];
  std::snprintf(text, sizeof text,
                "%d battles: player wins %.0f %%, bot wins %.0f %%, by the clock %.0f %%, mean length %.1f s, median "
                "%.1f s, frame time median %.3f ms, 99th percentile %.3f ms",
                figures.battles, figures.playerWinShare * 100, figures.botWinShare * 100, figures.clockShare * 100,
                figures.meanSeconds, figures.medianSeconds, figures.frameMedianMs, figures.frameP99Ms);
  std::string summary = text;
  if (options.mirror) {
    for (const auto& [card, figure] : figures.cards) {
      // The buffer can be used again because its first text has already been copied into
      // `summary`.
      std::snprintf(text, sizeof text, "\n  %-16s wins %3.0f %% of %d decks", card.c_str(), figure.winShare() * 100,
                    figure.decks);
      summary += text;
    }
  }
  // Printed only when battles were checked, since without a check the count would be 0 and look
  // like a clean result.
  if (options.check) {
    summary += "\ncheck: " + std::to_string(figures.faults) + " of " + std::to_string(figures.battles) +
               " battles with a fault";
  }
  return summary;
}

std::string JsonReport(const SimRun& run) {
  Engine::Json battles = Engine::Json::array();
  for (const BattleResult& b : run.battles) {
    Engine::Json battle = Engine::ToJson(b);
    // Adds a winner in words beside the stored fields, so a reader need not combine finished and
    // playerWon.
    battle["winner"] = Winner(b);
    battles.push_back(std::move(battle));
  }
  const SimFigures figures = FiguresOf(run);
  Engine::Json cards = Engine::Json::object();
  for (const auto& [card, figure] : figures.cards) {
    cards[card] = {{"decks", figure.decks}, {"wins", figure.wins}, {"winShare", figure.winShare()}};
  }
  const Engine::Json report = {{"battles", battles},
                               {"summary",
                                {{"battles", figures.battles},
                                 {"playerWinShare", figures.playerWinShare},
                                 {"botWinShare", figures.botWinShare},
                                 {"clockShare", figures.clockShare},
                                 {"meanSeconds", figures.meanSeconds},
                                 {"medianSeconds", figures.medianSeconds},
                                 {"faults", figures.faults},
                                 {"cards", cards},
                                 {"frameMedianMs", figures.frameMedianMs},
                                 {"frameP99Ms", figures.frameP99Ms}}}};
  return report.dump();
}

}  // namespace Valdrenn::Sim
