#include "tools/admin/Commands.h"

namespace Admin {

void RunCommand(const Arguments& arguments, std::ostream& out) {
  if (arguments.words.empty()) throw UsageError("no command");
  const std::string& command = arguments.words.front();
  const std::vector<std::string> rest(arguments.words.begin() + 1, arguments.words.end());
  if (arguments.asString && command != "store") throw UsageError("--string is only for store set");
  if (command == "cloud") return RunCloudCommand(rest, out);
  if (command == "store") return RunStoreCommand(rest, arguments.asString, out);
  throw UsageError("unknown command " + command);
}

}  // namespace Admin
