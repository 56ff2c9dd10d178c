/*
 * Sorts the command line in one pass into options and command words, throwing UsageError at the
 * first argument it refuses.
 */
#include "tools/admin/Arguments.h"

#include <string_view>

namespace Admin {

Arguments ParseArguments(int argc, const char* const* argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--data-dir") {
      // An option is not taken for the folder: `--data-dir --force` throws instead of using a
      // folder called --force.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).empty() || std::string_view(argv[i + 1]).starts_with("--")) {
        throw UsageError("--data-dir needs a folder");
      }
      arguments.dataDir = argv[++i];
    } else if (argument == "--string") {
      arguments.asString = true;
    } else if (argument == "--force") {
      arguments.force = true;
    } else if (argument.starts_with("--")) {
      throw UsageError("unknown option " + std::string(argument));
    } else {
      arguments.words.emplace_back(argument);
    }
  }
  return arguments;
}

}  // namespace Admin
