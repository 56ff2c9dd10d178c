// The crash test: the game's profile writes, `store set` and `cloud set` run in child processes on one data
// folder and are killed with SIGKILL at random moments; after each kill every file is checked against the writes
// the children reported as committed. So are the player's actions in the menu and a battle's rewards, on the
// embedded database and (with --server) on a profile server, each checked to be in the profile whole or not at all.
// Ends with a table of the actions and a summary line; exit status 1 when anything was lost or left by halves.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/crashtest/Ledger.h"
#include "tools/crashtest/MenuActions.h"
#include "tools/crashtest/MenuLedger.h"
#include "tools/crashtest/ProfileWriter.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t VALUES_PER_ROUND = 100000;  // each round's values start above every earlier round's
constexpr int MENU_WRITE_DELAY_MS = 20;            // how long the menu child's writes wait (see RunMenuActions)
constexpr int MENU_KILL_WINDOW_US = 600000;        // a menu child is killed this long at most after it is ready
constexpr const char* USAGE =
    "usage: valdrenn-crashtest [--kills N] [--seed S] [--server] [--menu-only]\n"
    "  --kills N     kill the children N times (default 200)\n"
    "  --seed S      the random moments and actions (default: drawn)\n"
    "  --server      the menu's actions also on a profile server started from $VALDRENN_DATABASE\n"
    "  --menu-only   only the menu's actions and a battle's rewards\n";

struct Options {
  int kills = 200;
  std::uint32_t seed = std::random_device{}();
  bool server = false;
  bool menuOnly = false;
};

// A child process whose standard output the parent reads.
struct Child {
  pid_t pid = -1;
  int output = -1;
};

Child Spawn(std::vector<std::string> arguments) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  Child child;
  if (posix_spawn(&child.pid, argv[0], &files, nullptr, argv.data(), environ) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&files);
  ::close(pipeEnds[1]);
  child.output = pipeEnds[0];
  return child;
}

// Kills the child at `deadline` unless it ends first; gives true when it ended by itself with status 0.
bool RunUntil(const Child& child, Clock::time_point deadline) {
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child.pid, &status, WNOHANG);
    if (done == child.pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(child.pid, SIGKILL);
  ::waitpid(child.pid, &status, 0);
  return false;
}

// Reads what the child prints until a line `line` has come, the child has ended, or the deadline has passed; gives
// everything read.
std::string ReadUntilLine(int output, const std::string& line, Clock::time_point deadline) {
  std::string text;
  char buffer[4096];
  while (text.find(line + "\n") == std::string::npos && Clock::now() < deadline) {
    pollfd ready{output, POLLIN, 0};
    if (::poll(&ready, 1, 10) <= 0) continue;
    const ssize_t n = ::read(output, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Everything the child printed, line by line, once it has ended, after what was read of it before.
std::vector<std::string> Lines(int output, std::string text = "") {
  char buffer[4096];
  for (ssize_t n; (n = ::read(output, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(output);
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;  // a last line without its end was cut by the kill
}

// A profile server for the menu's actions: the server program, serving the database of $VALDRENN_DATABASE on a free
// loopback port until this is destroyed.
class ServerChild {
 public:
  ServerChild() {
    (void)std::system((std::string(SERVER_BINARY) + " create-schema >/dev/null 2>&1").c_str());  // made already, or now
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
    std::vector<std::string> arguments{SERVER_BINARY, "serve", "--listen", "127.0.0.1:0"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, argv[0], &files, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&files);
    ::close(pipeEnds[1]);
    // "valdrenn-server: serving on 127.0.0.1:PORT"
    const std::string said = ReadUntilLine(pipeEnds[0], "", Clock::now() + std::chrono::seconds(10));
    ::close(pipeEnds[0]);
    const std::size_t at = said.find("serving on ");
    if (at != std::string::npos) url = "http://" + said.substr(at + 11, said.find('\n', at) - at - 11);
  }
  ~ServerChild() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    ::waitpid(_pid, nullptr, 0);
  }
  std::string url;  // empty when the server did not start

 private:
  pid_t _pid = -1;
};

// One round: child processes of one kind, started one after another until one is killed.
class Rounds {
 public:
  Rounds(std::filesystem::path self, std::filesystem::path folder, const Options& options)
      : _self(std::move(self)), _folder(std::move(folder)), _random(options.seed) {
    _menus.push_back(std::make_unique<CrashTest::MenuLedger>(_folder / "menu-embedded", ""));
    if (options.server) {
      _server = std::make_unique<ServerChild>();
      _menus.push_back(std::make_unique<CrashTest::MenuLedger>(_folder / "menu-server", _server->url));
    }
    for (const auto& menu : _menus) std::filesystem::create_directories(menu->folder());
    _menuOnly = options.menuOnly;
  }
  bool ServerStarted() const { return !_server || !_server->url.empty(); }

  // Gives the faults the check after the round's kill found.
  std::vector<std::string> Run(int round, CrashTest::Ledger& ledger) {
    const int kinds = _menuOnly ? static_cast<int>(_menus.size()) : 3 + static_cast<int>(_menus.size());
    const int kind = _menuOnly ? round % kinds + 3 : ledger.HasProfile() ? round % kinds : 0;
    if (kind >= 3) {
      CrashTest::MenuLedger& menu = *_menus[static_cast<std::size_t>(kind - 3)];
      RunMenuActions(menu);
      return menu.Check();
    }
    RunWriter(round, kind, ledger);
    return ledger.Check(_folder);
  }

  // The actions' kills and partial changes, by back end.
  void PrintActions() const {
    std::printf("%-8s", "action");
    for (const auto& menu : _menus) std::printf("  %-22s", menu->server().empty() ? "embedded" : "server");
    std::printf("\n%-8s", "");
    for (std::size_t i = 0; i < _menus.size(); ++i) std::printf("  %-10s %-11s", "kills", "partial");
    std::printf("\n");
    for (const char* action : CrashTest::MENU_ACTIONS) {
      std::printf("%-8s", action);
      for (const auto& menu : _menus) {
        const auto found = menu->tallies().find(action);
        const CrashTest::MenuLedger::Tally tally =
            found == menu->tallies().end() ? CrashTest::MenuLedger::Tally{} : found->second;
        std::printf("  %-10d %-11d", tally.kills, tally.partial);
      }
      std::printf("\n");
    }
  }

 private:
  void RunWriter(int round, int kind, CrashTest::Ledger& ledger) {
    const std::int64_t base = round * VALUES_PER_ROUND;
    if (kind == 0) return RunProfileWriter(base, ledger);  // the store is the game's to empty until it has a profile
    for (std::int64_t value = base + 1;; ++value) {
      const std::string key = "Crash" + std::to_string(value % 5);
      const std::string path = "crash/" + std::to_string(value % 7);
      const std::string number = std::to_string(value);
      std::vector<std::string> command =
          kind == 1 ? std::vector<std::string>{ADMIN_BINARY, "store", "set", key, number}
                    : std::vector<std::string>{ADMIN_BINARY, "cloud", "set", path,
                                               R"({"value": )" + number + R"(, "copy": )" + number + "}"};
      command.insert(command.end(), {"--data-dir", _folder.string()});
      const Child child = Spawn(command);
      if (child.pid < 0) return;
      const bool committed = RunUntil(child, Clock::now() + std::chrono::microseconds(Delay(60000)));
      Lines(child.output);
      if (!committed) return;
      ledger.Committed(kind == 1 ? "store" : "cloud", kind == 1 ? key : path, value);
    }
  }
  void RunProfileWriter(std::int64_t base, CrashTest::Ledger& ledger) {
    const Child child = Spawn({_self.string(), "--profile-writer", _folder.string(), std::to_string(base)});
    if (child.pid < 0) return;
    RunUntil(child, Clock::now() + std::chrono::microseconds(Delay(400000)));
    for (const std::string& line : Lines(child.output)) ledger.Record(line);
  }
  // Killed at a random moment once it has started up and stocked the profile.
  void RunMenuActions(CrashTest::MenuLedger& menu) {
    const Child child = Spawn({_self.string(), "--menu-actions", menu.folder().string(), std::to_string(_random()),
                               std::to_string(MENU_WRITE_DELAY_MS), menu.server()});
    if (child.pid < 0) return;
    const std::string started = ReadUntilLine(child.output, "ready", Clock::now() + std::chrono::seconds(60));
    RunUntil(child, Clock::now() + std::chrono::microseconds(Delay(MENU_KILL_WINDOW_US)));
    for (const std::string& line : Lines(child.output, started)) menu.Record(line);
  }
  int Delay(int maxMicroseconds) { return std::uniform_int_distribution<int>(0, maxMicroseconds)(_random); }

  std::filesystem::path _self, _folder;
  std::mt19937 _random;
  std::unique_ptr<ServerChild> _server;
  std::vector<std::unique_ptr<CrashTest::MenuLedger>> _menus;
  bool _menuOnly = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--server") {
      options.server = true;
      continue;
    }
    if (option == "--menu-only") {
      options.menuOnly = true;
      continue;
    }
    if ((option != "--kills" && option != "--seed") || i + 1 >= argc) return false;
    char* end = nullptr;
    const long value = std::strtol(argv[++i], &end, 10);
    if (*end != '\0' || value < 1 || value > 100000000) return false;
    if (option == "--kills") options.kills = static_cast<int>(value);
    else options.seed = static_cast<std::uint32_t>(value);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--profile-writer") {
    CrashTest::RunProfileWriter(argv[2], std::strtoll(argv[3], nullptr, 10));
  }
  if (argc == 6 && std::string_view(argv[1]) == "--menu-actions") {
    CrashTest::RunMenuActions(argv[2], argv[5], static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)),
                              std::atoi(argv[4]));
  }
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-crashtest-XXXXXX").string();
  const std::filesystem::path folder = ::mkdtemp(pattern.data());
  CrashTest::Ledger ledger;
  Rounds rounds(std::filesystem::canonical("/proc/self/exe"), folder, options);
  if (!rounds.ServerStarted()) {
    std::fputs("crashtest: the profile server did not start (is $VALDRENN_DATABASE set?)\n", stderr);
    return 1;
  }
  std::size_t losses = 0;
  for (int kill = 1; kill <= options.kills; ++kill) {
    for (const std::string& loss : rounds.Run(kill, ledger)) {
      std::printf("kill %d: %s\n", kill, loss.c_str());
      ++losses;
    }
  }
  rounds.PrintActions();
  std::printf("crashtest: %d kills, %zu committed writes checked, %zu losses (seed %u)\n", options.kills,
              ledger.committedWrites(), losses, options.seed);
  if (losses == 0) std::filesystem::remove_all(folder);
  else std::printf("crashtest: the data folder is kept in %s\n", folder.c_str());
  return losses == 0 ? 0 : 1;
}
