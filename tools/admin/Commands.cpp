/*
 * Checks a parsed command line and passes the words after the command's name to the cloud or store
 * command. It also provides the folder lock that both take before writing.
 */
#include "tools/admin/Commands.h"

#include "engine/platform/DataFolder.h"

namespace Admin {

void RunCommand(const Arguments& arguments, std::ostream& out) {
  if (arguments.words.empty()) throw UsageError("no command");
  const std::string& command = arguments.words.front();
  const std::vector<std::string> rest(arguments.words.begin() + 1, arguments.words.end());
  if (arguments.asString && command != "store") throw UsageError("--string is only for store set");
  if (arguments.force && command != "cloud") throw UsageError("--force is only for cloud set");
  // Resolving the folder here, before dispatch, turns a failure into a CommandFailed that names
  // the folder. An unknown command is therefore reported only once the folder is usable.
  std::error_code folderError;
  const std::filesystem::path folder = Engine::DataFolder::Path(folderError);
  if (folderError) throw CommandFailed("cannot use the data folder " + folder.string() + ": " + folderError.message());
  if (command == "cloud") return RunCloudCommand(rest, arguments.force, out);
  if (command == "store") return RunStoreCommand(rest, arguments.asString, out);
  throw UsageError("unknown command " + command);
}

// Callers keep the result in a named local, so that it lives until their write is done.
Engine::DataFolderLock HoldDataFolder() {
  std::string error;
  std::optional<Engine::DataFolderLock> lock = Engine::DataFolderLock::Take(error);
  if (!lock) throw CommandFailed(error);
  return std::move(*lock);
}

}  // namespace Admin
