#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Admin {

// Input the tool refuses (exit code 2): nothing has been changed.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation that was tried and failed (exit code 1).
class CommandFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The command line: `--data-dir DIR`, `--string` and `--force` may stand anywhere; the other arguments are the command's
// words, in order ("cloud get users/abc").
struct Arguments {
  std::optional<std::filesystem::path> dataDir;
  bool asString = false;
  bool force = false;  // lets `cloud set` replace the node of every profile or the whole tree, or write a profile
                       // value of another type than the game's
  std::vector<std::string> words;
};

// Throws UsageError for an unknown option or a `--data-dir` without a folder.
Arguments ParseArguments(int argc, const char* const* argv);

}  // namespace Admin
