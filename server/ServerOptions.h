#pragma once
#include <optional>
#include <string>
#include <vector>

#include "server/ProfileServer.h"

namespace Server {

// The command line of `valdrenn server`: a command, its words, and the settings.
//   serve | create-schema | set-version TEXT | show-profile ID
//   --database CONNINFO (else $VALDRENN_DATABASE)   --listen HOST:PORT   --threads N   --connections N
//   --operator-key-file FILE (else $VALDRENN_OPERATOR_KEY); the key is never taken from the command line, where
//   other users of the machine could read it.
struct ServerCommand {
  std::string command;
  std::vector<std::string> words;
  ServerSettings settings;
};

// The parsed command, or the reason it is refused in `error`.
std::optional<ServerCommand> ParseServerCommand(const std::vector<std::string>& arguments, std::string& error);

inline constexpr const char* SERVER_USAGE =
    "usage: valdrenn server serve|create-schema|set-version TEXT|show-profile ID\n"
    "         [--database CONNINFO] [--listen HOST:PORT] [--threads N] [--connections N]\n"
    "         [--operator-key-file FILE]\n"
    "  the database also comes from $VALDRENN_DATABASE, the operator's key from $VALDRENN_OPERATOR_KEY\n";

}  // namespace Server
