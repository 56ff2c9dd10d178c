// The crash test: the game's profile writes, `store set` and `cloud set` run in child processes on one data
// folder and are killed with SIGKILL at random moments; after each kill every file is checked against the writes
// the children reported as committed. Ends with a summary line; exit status 1 when anything was lost.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/crashtest/Ledger.h"
#include "tools/crashtest/ProfileWriter.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t VALUES_PER_ROUND = 100000;  // each round's values start above every earlier round's
constexpr const char* USAGE = "usage: valdrenn-crashtest [--kills N] [--seed S]\n";

struct Options {
  int kills = 200;
  std::uint32_t seed = std::random_device{}();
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

// Everything the child printed, line by line, once it has ended.
std::vector<std::string> Lines(int output) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(output, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(output);
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;  // a last line without its end was cut by the kill
}

// One round: child processes of one kind, started one after another until one is killed.
class Rounds {
 public:
  Rounds(std::filesystem::path self, std::filesystem::path folder, std::uint32_t seed)
      : _self(std::move(self)), _folder(std::move(folder)), _random(seed) {}

  void Run(int round, CrashTest::Ledger& ledger) {
    const std::int64_t base = round * VALUES_PER_ROUND;
    const int kind = ledger.HasProfile() ? round % 3 : 0;  // the store is the game's to empty until it has a profile
    if (kind == 0) return RunProfileWriter(base, ledger);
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

 private:
  void RunProfileWriter(std::int64_t base, CrashTest::Ledger& ledger) {
    const Child child = Spawn({_self.string(), "--profile-writer", _folder.string(), std::to_string(base)});
    if (child.pid < 0) return;
    RunUntil(child, Clock::now() + std::chrono::microseconds(Delay(400000)));
    for (const std::string& line : Lines(child.output)) ledger.Record(line);
  }
  int Delay(int maxMicroseconds) { return std::uniform_int_distribution<int>(0, maxMicroseconds)(_random); }

  std::filesystem::path _self, _folder;
  std::mt19937 _random;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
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
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-crashtest-XXXXXX").string();
  const std::filesystem::path folder = ::mkdtemp(pattern.data());
  CrashTest::Ledger ledger;
  Rounds rounds(std::filesystem::canonical("/proc/self/exe"), folder, options.seed);
  std::size_t losses = 0;
  for (int kill = 1; kill <= options.kills; ++kill) {
    rounds.Run(kill, ledger);
    for (const std::string& loss : ledger.Check(folder)) {
      std::printf("kill %d: %s\n", kill, loss.c_str());
      ++losses;
    }
  }
  std::printf("crashtest: %d kills, %zu committed writes checked, %zu losses (seed %u)\n", options.kills,
              ledger.committedWrites(), losses, options.seed);
  if (losses == 0) std::filesystem::remove_all(folder);
  else std::printf("crashtest: the data folder is kept in %s\n", folder.c_str());
  return losses == 0 ? 0 : 1;
}
