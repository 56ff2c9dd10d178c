/*
 * Turns the command line into a command, its words and the server settings, or into a reason for
 * refusing it. The environment is read first so that options can override it, and the checks on
 * the whole come after the loop, so options may stand before or after the command. A result is
 * returned only if its command is known and has the right number of words.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Server {

namespace {

// The whole text must be one decimal number within the bounds. Empty text, "80x", " 80" and
// numbers too large for an int all give nothing.
std::optional<int> Number(const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failed != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// An unset variable and an empty one give the same result, since getenv returns null for the first
// and a string cannot be built from null.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::optional<ServerCommand> ParseServerCommand(const std::vector<std::string>& arguments, std::string& error) {
  ServerCommand parsed;
  parsed.settings.database = Environment("VALDRENN_DATABASE");
  parsed.settings.operatorKey = Environment("VALDRENN_OPERATOR_KEY");
  const auto fail = [&](std::string reason) -> std::optional<ServerCommand> {
    error = std::move(reason);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The first bare argument becomes the command and later ones its words: "set-version 1.2"
    // gives one word, "1.2".
    if (!argument.starts_with("--")) {
      (parsed.command.empty() ? parsed.command : parsed.words.emplace_back()) = argument;
      continue;
    }
    // The next argument is taken as the value whatever it looks like, even if it starts with "--".
    if (i + 1 >= arguments.size()) return fail(argument + " needs a value");
    const std::string& value = arguments[++i];
    if (argument == "--database") {
      parsed.settings.database = value;
    } else if (argument == "--listen") {
      // Splits at the last colon, so a host that contains colons itself stays whole.
      const std::size_t colon = value.rfind(':');
      const std::optional<int> port = colon == std::string::npos ? std::nullopt : Number(value.substr(colon + 1), 0, 65535);
      if (!port) return fail("--listen takes HOST:PORT, not " + value);
      parsed.settings.host = value.substr(0, colon);
      parsed.settings.port = *port;
    } else if (argument == "--threads" || argument == "--connections") {
      const std::optional<int> count = Number(value, 1, 4096);
      if (!count) return fail(argument + " takes a number from 1 to 4096, not " + value);
      (argument == "--threads" ? parsed.settings.threads : parsed.settings.connections) = *count;
    } else if (argument == "--operator-key-file") {
      std::ifstream file(value);
      if (!file) return fail("cannot read the operator's key file " + value);
      // Only the first line counts, without its line break. It replaces a key from the
      // environment; an empty one leaves the server with no operator.
      std::getline(file, parsed.settings.operatorKey);
    } else {
      return fail("unknown option " + argument);
    }
  }
  // Also marks the commands known to take a word, so the next check has to name only the two that
  // take none.
  const std::size_t wanted = parsed.command == "set-version" || parsed.command == "show-profile" ? 1 : 0;
  if (parsed.command != "serve" && parsed.command != "create-schema" && wanted == 0) {
    return fail(parsed.command.empty() ? "no command given" : "unknown command " + parsed.command);
  }
  if (parsed.words.size() != wanted) return fail(parsed.command + " takes " + std::to_string(wanted) + " word(s)");
  if (parsed.settings.database.empty()) return fail("no database given (--database or $VALDRENN_DATABASE)");
  if (!parsed.settings.operatorKey.empty() && parsed.settings.operatorKey.size() < 16) {
    return fail("the operator's key must have at least 16 characters");
  }
  return parsed;
}

}  // namespace Server
