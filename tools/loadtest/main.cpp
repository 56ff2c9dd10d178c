// valdrenn-loadtest: many players against a profile server on this machine, and the same players on the
// embedded database, in one run. A benchmark: it reports figures and judges nothing.
//   valdrenn-loadtest URL [--clients 64,256,1024] [--seconds 5] [--rate 20]
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/loadtest/LoadRun.h"

namespace {

constexpr int MAX_CLIENTS = 1024;
constexpr int MAX_SECONDS = 60;
constexpr int MAX_RATE = 1000;

// The whole text has to be a number from `low` to `high`: from_chars stops at the first character
// it cannot use, so the check on `end` refuses "12x". Empty text and a value too large for an int
// come back as errors.
std::optional<int> Number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failed != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Returns the exit status 2 so that main can leave with its result; a run that throws ends with 1.
int Usage(const std::string& error) {
  std::fprintf(stderr, "valdrenn loadtest: %s\nusage: valdrenn loadtest http://127.0.0.1:PORT [--clients 64,256,1024] "
               "[--seconds 5] [--rate 20]\n  at most %d clients and %d seconds a level; --rate: writes a second each "
               "client offers (0: as fast as answers come); loopback servers only\n",
               error.c_str(), MAX_CLIENTS, MAX_SECONDS);
  return 2;
}

// Flushes after each row so that a level's figures show as soon as it ends, also when the output
// goes to a pipe or a file.
void Print(const char* backend, const LoadTest::LevelResult& r) {
  std::printf("%-9s %7d %12.0f %9.2f %9.2f %9ld\n", backend, r.clients, r.WritesPerSecond(), r.p50Ms, r.p99Ms,
              r.failures);
  if (!r.firstError.empty()) std::printf("          first failure: %s\n", r.firstError.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string url;
  std::vector<int> levels{64, 256, 1024};
  int seconds = 5;
  int rate = 20;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--clients" || argument == "--seconds" || argument == "--rate") {
      // Steps on to the option's value; `argument` still refers to the option's name.
      if (++i >= arguments.size()) return Usage(argument + " needs a value");
      if (argument != "--clients") {
        const int most = argument == "--seconds" ? MAX_SECONDS : MAX_RATE;
        const std::optional<int> value = Number(arguments[i], argument == "--seconds" ? 1 : 0, most);
        if (!value) return Usage(argument + " takes a whole number up to " + std::to_string(most));
        (argument == "--seconds" ? seconds : rate) = *value;
        continue;
      }
      levels.clear();
      std::string_view list = arguments[i];
      // Takes one count a turn: "64,256" gives 64 and leaves "256", which has no comma and so is
      // the last. An empty count, as in "64,,256", is refused.
      while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::optional<int> value = Number(list.substr(0, comma), 1, MAX_CLIENTS);
        if (!value) return Usage("--clients takes counts of 1 to " + std::to_string(MAX_CLIENTS) + " separated by \",\"");
        levels.push_back(*value);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      }
    } else if (url.empty() && !argument.starts_with("--")) {
      url = argument;
    } else {
      return Usage("unknown argument " + argument);
    }
  }
  // A run without an address is refused here too, since an empty `url` has neither prefix.
  if (!url.starts_with("http://127.0.0.1:") && !url.starts_with("http://localhost:")) {
    return Usage("give the address of a profile server on this machine, e.g. http://127.0.0.1:8470");
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-loadtest-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so `pattern` is the real folder's path
  // from here on.
  if (!::mkdtemp(pattern.data())) return Usage("cannot make a temporary folder");
  const std::filesystem::path folder = pattern;

  if (rate > 0) {
    std::printf("%d s a level; each client offers %d profile writes a second, each waited for\n", seconds, rate);
  } else {
    std::printf("%d s a level; each client writes as fast as its answers come\n", seconds);
  }
  std::printf("%-9s %7s %12s %9s %9s %9s\n", "backend", "clients", "writes/s", "p50 ms", "p99 ms", "failures");
  int status = 0;
  try {
    for (int clients : levels) {
      const std::string level = std::to_string(clients);
      // Each back end gets its own subfolder per level, for example "server-64", and the two run
      // one after the other, so they do not compete for the machine.
      Print("server", LoadTest::RunLevel({url, folder / ("server-" + level)}, clients, rate, std::chrono::seconds(seconds)));
      Print("embedded",
            LoadTest::RunLevel({std::nullopt, folder / ("embedded-" + level)}, clients, rate,
                                  std::chrono::seconds(seconds)));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "valdrenn loadtest: %s\n", error.what());
    status = 1;
  }
  // Reached after a caught exception as well. A failed removal is reported in `ignored` rather
  // than thrown, and the exit status stays as it was.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
