#pragma once
#include <optional>
#include <string>
#include <vector>

#include "server/ProfileServer.h"

namespace Server {

// The command line of `valdrenn server`: a command, its words, and the settings (see ServerUsage). The operator's
// key is never taken from the command line, where other users of the machine could read it.
struct ServerCommand {
  std::string command;
  std::vector<std::string> words;
  ServerSettings settings;
  bool help = false;  // --help: print ServerUsage and do nothing else
};

// The parsed command, or the reason it is refused in `error`. The database comes from $VALDRENN_DATABASE unless
// --database is given, the operator's key from $VALDRENN_OPERATOR_KEY unless --operator-key-file is.
std::optional<ServerCommand> ParseServerCommand(const std::vector<std::string>& arguments, std::string& error);

// Every command and setting, each setting with its default.
std::string ServerUsage();

}  // namespace Server
