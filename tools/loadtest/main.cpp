// valdrenn-loadtest: many players against a profile server on this machine, and the same players on the
// embedded database, in one run; with --pgbench, pgbench running the server's own write transaction on the server's
// database with as many clients. A benchmark: it reports figures and judges nothing.
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/loadtest/IdleConnections.h"
#include "tools/loadtest/LoadRun.h"
#include "tools/loadtest/PgBench.h"

namespace {

// The upper bounds main enforces while parsing. USAGE states the first two as plain text, so a
// change here needs the same change there.
constexpr int MAX_CLIENTS = 1024;
constexpr int MAX_SECONDS = 60;
constexpr int MAX_RATE = 1000;
constexpr int MAX_IDLE = 50000;

constexpr const char* USAGE =
    "usage: valdrenn loadtest http://127.0.0.1:PORT [--clients 64,256,1024] [--seconds 5] [--rate 20]\n"
    "                         [--raw] [--pgbench] [--database CONNINFO] [--idle N]\n"
    "  --clients   the levels, each a count of players at once (at most 1024)\n"
    "  --seconds   how long each level writes (at most 60)\n"
    "  --rate      profile writes a second each player offers; 0: as fast as the answers come\n"
    "  --raw       the players send the game's requests themselves, each on a kept-alive connection of its own\n"
    "              (16 players an address, 127.2.x.y), instead of through the game's client: the server's figures\n"
    "              without the client's\n"
    "  --pgbench   also runs pgbench with the server's own write transaction (tree_write) on the server's\n"
    "              database at each level, with as many clients, and prints the server's share of its throughput;\n"
    "              the database is $VALDRENN_DATABASE or --database (it gains accounts and profiles pgbench<N>)\n"
    "  --idle N    holds N idle kept-alive connections to the server through the run and says how many it kept\n"
    "              (run the server with --idle-timeout-ms longer than the run and room in --max-connections)\n"
    "  the server must be on this machine; without --raw its players all come from 127.0.0.1, so run it with\n"
    "  --accounts-per-minute and --max-connections-per-address above the clients\n";

// Accepts the text only if all of it is one number within the bounds. "12x" fails because parsing
// stops early, "" because there is nothing to parse, and a value too large for int because
// from_chars reports it out of range.
std::optional<int> Number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failed != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Returns the exit status 2 for main to pass on, which keeps a refused start apart from a run that
// failed with 1.
int Usage(const std::string& error) {
  std::fprintf(stderr, "valdrenn loadtest: %s\n%s", error.c_str(), USAGE);
  return 2;
}

// The column widths match the heading main prints, so the two must change together. Flushing shows
// each row as soon as its level ends, even when the output goes to a pipe or a file.
void Print(const char* backend, const LoadTest::LevelResult& r) {
  std::printf("%-9s %7d %12.0f %9.2f %9.2f %9ld\n", backend, r.clients, r.WritesPerSecond(), r.p50Ms, r.p99Ms,
              r.failures);
  if (!r.firstError.empty()) std::printf("          first failure: %s\n", r.firstError.c_str());
  std::fflush(stdout);
}

// Players, idle connections and pgbench's clients are all file descriptors.
void RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  // A process may raise its soft limit up to its hard one without privileges. If either call
  // fails, the run goes on with the limit it has.
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string url;
  std::vector<int> levels{64, 256, 1024};
  int seconds = 5;
  int rate = 20;
  int idle = 0;
  bool pgbench = false;
  bool raw = false;
  // The environment gives the default, and --database replaces it whatever its position among the
  // arguments.
  std::string database = std::getenv("VALDRENN_DATABASE") ? std::getenv("VALDRENN_DATABASE") : "";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(USAGE, stdout);
      return 0;
    }
    if (argument == "--pgbench" || argument == "--raw") {
      (argument == "--pgbench" ? pgbench : raw) = true;
    } else if (argument == "--seconds" || argument == "--rate" || argument == "--idle") {
      // Steps onto the value. The reference still names the option, so the messages below and the
      // choice of target variable stay right.
      if (++i >= arguments.size()) return Usage(argument + " needs a value");
      const int most = argument == "--seconds" ? MAX_SECONDS : argument == "--rate" ? MAX_RATE : MAX_IDLE;
      // A level must last at least one second, while 0 is meaningful for the other two: no pacing
      // for --rate and no held connections for --idle.
      const std::optional<int> value = Number(arguments[i], argument == "--seconds" ? 1 : 0, most);
      if (!value) return Usage(argument + " takes a whole number up to " + std::to_string(most));
      (argument == "--seconds" ? seconds : argument == "--rate" ? rate : idle) = *value;
    } else if (argument == "--database") {
      if (++i >= arguments.size()) return Usage(argument + " needs a value");
      database = arguments[i];
    } else if (argument == "--clients") {
      if (++i >= arguments.size()) return Usage(argument + " needs a value");
      // The given list replaces the default levels rather than adding to them, and a repeated
      // --clients replaces the earlier one.
      levels.clear();
      std::string_view list = arguments[i];
      // Takes one count off the front each round. "64,256" yields 64 and leaves "256"; then no
      // comma is found, substr takes the whole rest and the list becomes empty. An empty item
      // between commas, as in "64,,256", is refused by Number.
      while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::optional<int> value = Number(list.substr(0, comma), 1, MAX_CLIENTS);
        if (!value) return Usage("--clients takes counts of 1 to " + std::to_string(MAX_CLIENTS) + " separated by \",\"");
        levels.push_back(*value);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      }
    } else if (url.empty() && !argument.starts_with("--")) {
      // The first argument without leading dashes is the address; a second one falls through to
      // the unknown argument error.
      url = argument;
    } else {
      return Usage("unknown argument " + argument);
    }
  }
  // Checked after the loop, so the address may stand anywhere among the options. Without one the
  // string is empty and is refused here too.
  if (!url.starts_with("http://127.0.0.1:") && !url.starts_with("http://localhost:")) {
    return Usage("give the address of a profile server on this machine, e.g. http://127.0.0.1:8470");
  }
  if (pgbench && database.empty())
    return Usage("--pgbench needs the server's database ($VALDRENN_DATABASE or --database)");
  const std::optional<int> port = Number(std::string_view(url).substr(url.rfind(':') + 1), 1, 65535);
  if (!port) return Usage("the address names no port: " + url);
  // Must come before the first connection is opened, because the idle connections and the levels
  // draw on the same limit.
  RaiseOpenFileLimit();
  std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-loadtest-XXXXXX").string();
  // mkdtemp fills in the X's of the pattern itself, so the folder's path can be taken from it
  // afterwards.
  if (!::mkdtemp(pattern.data())) return Usage("cannot make a temporary folder");
  const std::filesystem::path folder = pattern;

  int status = 0;
  try {
    // Declared outside the level loop so the connections live through every level and can still be
    // counted after the last one.
    std::unique_ptr<LoadTest::IdleConnections> held;
    if (idle > 0) {
      held = std::make_unique<LoadTest::IdleConnections>(*port, idle);
      std::printf("%d idle kept-alive connections held through the run\n", idle);
    }
    if (rate > 0) {
      std::printf("%d s a level; each client offers %d profile writes a second, each waited for\n", seconds, rate);
    } else {
      std::printf("%d s a level; each client writes as fast as its answers come\n", seconds);
    }
    std::printf("%-9s %7s %12s %9s %9s %9s\n", "backend", "clients", "writes/s", "p50 ms", "p99 ms", "failures");
    // Within a level the server, the embedded database and pgbench run one after another, so their
    // figures do not come from competing for the machine at the same moment.
    for (int clients : levels) {
      const std::string level = std::to_string(clients);
      // The backend and the level are both in the folder's name, so the server's clients and the
      // embedded ones do not share data folders, nor do levels of different sizes. The result is
      // kept for the comparison with pgbench below.
      const LoadTest::LevelResult server =
          LoadTest::RunLevel({url, folder / ("server-" + level), raw}, clients, rate, std::chrono::seconds(seconds));
      Print("server", server);
      Print("embedded", LoadTest::RunLevel({std::nullopt, folder / ("embedded-" + level)}, clients, rate,
                                           std::chrono::seconds(seconds)));
      if (!pgbench) continue;
      const LoadTest::PgBenchResult bench =
          LoadTest::RunPgBench(database, clients, rate, std::chrono::seconds(seconds));
      // A pgbench failure costs this row only; the remaining levels still run.
      if (!bench.error.empty()) {
        std::printf("pgbench   %7d   %s\n", clients, bench.error.c_str());
        continue;
      }
      // The division is sound because RunPgBench reports a throughput of 0 as an error, which was
      // handled above. 1200 server writes a second against 4800 transactions print as 0.25.
      std::printf("pgbench   %7d %12.0f %9s %9s   average %.2f ms; server/pgbench %.2f\n", clients,
                  bench.transactionsPerSecond, "", "", bench.averageMs,
                  server.WritesPerSecond() / bench.transactionsPerSecond);
      std::fflush(stdout);
    }
    // Asked after the last level, so the count covers the whole run.
    if (held) std::printf("idle connections the server kept open: %d of %d\n", held->StillOpen(), idle);
  } catch (const std::exception& error) {
    // An exception from any level abandons the remaining ones, yet control still reaches the
    // removal of the temporary folder.
    std::fprintf(stderr, "valdrenn loadtest: %s\n", error.what());
    status = 1;
  }
  std::error_code ignored;
  // A failed removal is ignored and leaves the exit status as the run set it.
  std::filesystem::remove_all(folder, ignored);
  return status;
}
