/*
 * Turns the server's arguments and two environment variables into a ServerCommand or an error
 * text, and builds the usage text. Both jobs read the same two tables: Settings holds the options,
 * each with a function that stores its value and one that shows its default, and COMMANDS holds
 * the commands with the number of words they take. ParseServerCommand starts from the defaults,
 * lays the environment over them, then the arguments from left to right, and last checks what
 * depends on the whole line.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "server/http/ClientAddress.h"

namespace Server {

namespace {

// The whole text must be one number within the limits: "12x" stops before its end, "" and "+5" do
// not parse, and a value too large for long long fails in from_chars, so each of them gives
// nothing.
std::optional<long long> Number(const std::string& text, long long low, long long high) {
  long long value = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failed != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// An unset variable reads like an empty one; the check is needed because a std::string must not be
// made from a null pointer.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// One setting of the command line: what it sets from its value (an error text when the value is refused) and
// how it shows its default.
struct Setting {
  const char* name;
  const char* value;
  const char* help;
  std::function<std::optional<std::string>(ServerCommand&, const std::string&)> set;
  std::function<std::string(const ServerSettings&)> shown;
};

// A duration is recognised by its count() and gives its ticks, so 30 seconds give 30; other fields
// are simply cast.
template <class T>
long long Plain(const T& field) {
  if constexpr (requires { field.count(); }) {
    return static_cast<long long>(field.count());
  } else {
    return static_cast<long long>(field);
  }
}

// A whole number from `low` to `high` kept in the field `at` gives (an integer or a duration in its own unit).
template <class At>
Setting Count(const char* name, const char* value, const char* help, long long low, long long high, At at) {
  // Both functions copy what they use, since they outlive this call inside the table. `at` is
  // generic because one function calls it with the settings being filled in and the other with
  // constant defaults.
  return Setting{name, value, help,
                 [=](ServerCommand& parsed, const std::string& text) -> std::optional<std::string> {
                   const std::optional<long long> number = Number(text, low, high);
                   if (!number)
                     return std::string(name) + " takes a whole number from " + std::to_string(low) + " to " +
                            std::to_string(high) + ", not " + text;
                   auto& field = at(parsed.settings);
                   // The number takes the field's own type and unit, so 30 for accountCacheTime
                   // means 30 seconds. The cast checks nothing itself, so an entry's limits must
                   // fit its field.
                   field = std::remove_reference_t<decltype(field)>(*number);
                   return std::nullopt;
                 },
                 [=](const ServerSettings& defaults) { return std::to_string(Plain(at(defaults))); }};
}

const std::vector<Setting>& Settings() {
  // Small enough for a 32-bit int, so the cast in Count keeps the value whole.
  constexpr long long MANY = 1'000'000'000;
  // Built on the first call and kept from then on, so iterators taken from separate calls belong
  // to the same vector and may be compared.
  static const std::vector<Setting> SETTINGS{
      {"--database", "CONNINFO", "libpq connection string (else $VALDRENN_DATABASE)",
       [](ServerCommand& parsed, const std::string& text) -> std::optional<std::string> {
         parsed.settings.database = text;
         return std::nullopt;
       },
       [](const ServerSettings&) { return std::string(); }},
      {"--operator-key-file", "FILE", "the operator's key, its first line (else $VALDRENN_OPERATOR_KEY)",
       [](ServerCommand& parsed, const std::string& file) -> std::optional<std::string> {
         std::ifstream in(file);
         if (!in) return "cannot read the operator's key file " + file;
         // Replaces a key taken from the environment; the line's newline is not kept.
         std::getline(in, parsed.settings.operatorKey);
         return std::nullopt;
       },
       [](const ServerSettings&) { return std::string(); }},
      {"--listen", "HOST:PORT", "where to take connections",
       [](ServerCommand& parsed, const std::string& text) -> std::optional<std::string> {
         // The last colon divides host from port, so the host may hold colons itself: "[::1]:8080"
         // gives "[::1]" and 8080. Without a colon there is no port and the text is refused.
         const std::size_t colon = text.rfind(':');
         const std::optional<long long> port =
             colon == std::string::npos ? std::nullopt : Number(text.substr(colon + 1), 0, 65535);
         if (!port) return "--listen takes HOST:PORT, not " + text;
         parsed.settings.host = text.substr(0, colon);
         parsed.settings.port = static_cast<int>(*port);
         return std::nullopt;
       },
       [](const ServerSettings& defaults) { return defaults.host + ":" + std::to_string(defaults.port); }},
      Count(
          "--io-threads", "N", "threads serving the connections and their database work", 1, 256,
          [](auto& s) -> auto& { return s.ioThreads; }),
      Count(
          "--connections", "N", "database connections, shared out among the threads", 1, 4096,
          [](auto& s) -> auto& { return s.store.connections; }),
      Count(
          "--deadline-ms", "MS", "a request's longest wait for the database, then 503", 100, 600000,
          [](auto& s) -> auto& { return s.deadline; }),
      Count(
          "--max-connections", "N", "open connections in all, then 503", 1, MANY,
          [](auto& s) -> auto& { return s.http.maxConnections; }),
      Count(
          "--max-connections-per-address", "N", "open connections of one client address, then 429", 1, MANY,
          [](auto& s) -> auto& { return s.http.maxConnectionsPerClient; }),
      Count(
          "--max-header-bytes", "N", "a request's line and headers, then 431", 256, 1 << 20,
          [](auto& s) -> auto& { return s.http.maxHeaderBytes; }),
      Count(
          "--max-header-count", "N", "a request's headers, then 431", 1, 10000,
          [](auto& s) -> auto& { return s.http.maxHeaderCount; }),
      Count(
          "--max-body-bytes", "N", "a request's body however it is sent, then 413", 1, 64 << 20,
          [](auto& s) -> auto& { return s.http.maxBodyBytes; }),
      Count(
          "--header-timeout-ms", "MS", "from a request's first byte to its last header, then 408", 100, 600000,
          [](auto& s) -> auto& { return s.http.headerTimeout; }),
      Count(
          "--body-timeout-ms", "MS", "to receive a request's body, then 408", 100, 600000,
          [](auto& s) -> auto& { return s.http.bodyTimeout; }),
      Count(
          "--idle-timeout-ms", "MS", "a kept-alive connection's wait for its next request, then closed", 100, 3600000,
          [](auto& s) -> auto& { return s.http.idleTimeout; }),
      Count(
          "--accounts-per-minute", "N", "new accounts per client address and minute, then 429", 1, MANY,
          [](auto& s) -> auto& { return s.accountsPerMinute; }),
      {"--trusted-proxy", "ADDRESS",
       "a balancer in front, whose X-Forwarded-For names the client (repeatable; none by default)",
       [](ServerCommand& parsed, const std::string& text) -> std::optional<std::string> {
         // The canonical form is what gets stored, and an empty one marks a text that is no
         // address. Each use of the option adds to the list instead of replacing it.
         const std::string address = Http::CanonicalAddress(text);
         if (address.empty()) return "--trusted-proxy takes an IP address, not " + text;
         parsed.settings.http.trustedProxies.push_back(address);
         return std::nullopt;
       },
       [](const ServerSettings&) { return std::string(); }},
      Count(
          "--profile-bytes", "N", "bytes of paths and values one profile may hold, then 413", 1024, MANY,
          [](auto& s) -> auto& { return s.store.profileBytes; }),
      Count(
          "--profile-nodes", "N", "values one profile may hold, then 413", 16, MANY,
          [](auto& s) -> auto& { return s.store.profileNodes; }),
      Count(
          "--account-cache-seconds", "S", "how long a checked token is trusted (a revoked one works that long)", 0,
          86400, [](auto& s) -> auto& { return s.store.accountCacheTime; }),
      Count(
          "--account-cache-size", "N", "checked tokens remembered", 0, MANY,
          [](auto& s) -> auto& { return s.store.accountCacheSize; }),
      Count(
          "--drain-seconds", "S", "on SIGTERM, the longest wait for requests in flight", 0, 3600,
          [](auto& s) -> auto& { return s.drainTime; }),
  };
  return SETTINGS;
}

struct CommandForm {
  const char* name;
  // How many plain words must follow the command, checked exactly; keep it in step with the usage
  // text beside it.
  std::size_t words;
  const char* usage;
};

constexpr CommandForm COMMANDS[] = {
    {"serve", 0, "serve                            serve the profiles over HTTP until SIGTERM or SIGINT"},
    {"create-schema", 0, "create-schema                    make the tables, or bring them up to date"},
    {"set-version", 1, "set-version TEXT                 publish the version the game compares with its own"},
    {"show-profile", 1, "show-profile ID                  a profile and the account that owns it"},
    {"revoke", 1, "revoke ACCOUNT_ID                take an account's token away for good"},
    {"import-profile", 2,
     "import-profile DATA_FOLDER URL   move a player's profile from the data folder's embedded database to this\n"
     "                                   server, reached by the game at URL"},
};

}  // namespace

// Gives the command, or nothing with the reason in `error`, which is left untouched on success.
// The first problem found ends the parsing.
std::optional<ServerCommand> ParseServerCommand(const std::vector<std::string>& arguments, std::string& error) {
  ServerCommand parsed;
  // Read before the arguments, so that --database and --operator-key-file override the
  // environment.
  parsed.settings.database = Environment("VALDRENN_DATABASE");
  parsed.settings.operatorKey = Environment("VALDRENN_OPERATOR_KEY");
  const auto fail = [&](std::string reason) -> std::optional<ServerCommand> {
    error = std::move(reason);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      // Returns before the checks below, so help needs neither a command nor a database. An error
      // further left still wins: "--bogus --help" fails, "--help --bogus" gives help.
      parsed.help = true;
      return parsed;
    }
    // The first plain word is the command and later ones are its words, wherever options stand
    // between them: "revoke --io-threads 4 X" gives the command "revoke" and the word "X".
    if (!argument.starts_with("--")) {
      (parsed.command.empty() ? parsed.command : parsed.words.emplace_back()) = argument;
      continue;
    }
    const auto setting =
        std::find_if(Settings().begin(), Settings().end(), [&](const Setting& each) { return argument == each.name; });
    if (setting == Settings().end()) return fail("unknown option " + argument);
    if (i + 1 >= arguments.size()) return fail(argument + " needs a value");
    // The next argument is taken as the value whatever it looks like, so "--listen --help" hands
    // "--help" to --listen, which refuses it. The step of `i` keeps the value from being read
    // again as a word or an option.
    if (std::optional<std::string> refused = setting->set(parsed, arguments[++i])) return fail(*refused);
  }
  // Copied after the loop, so it holds the default or a --deadline-ms given anywhere on the line.
  parsed.settings.store.statementTimeout = parsed.settings.deadline;  // the database gives up when the client does
  const auto form = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                 [&](const CommandForm& each) { return parsed.command == each.name; });
  if (form == std::end(COMMANDS))
    return fail(parsed.command.empty() ? "no command given" : "unknown command " + parsed.command);
  if (parsed.words.size() != form->words) {
    return fail(parsed.command + " takes " + std::to_string(form->words) + " word(s)");
  }
  if (parsed.settings.database.empty()) return fail("no database given (--database or $VALDRENN_DATABASE)");
  // An empty key passes, so the operator's key is optional here; one of 15 characters is refused.
  if (!parsed.settings.operatorKey.empty() && parsed.settings.operatorKey.size() < 16) {
    return fail("the operator's key must have at least 16 characters");
  }
  return parsed;
}

std::string ServerUsage() {
  std::string usage = "usage: valdrenn server COMMAND [--setting VALUE ...]\ncommands:\n";
  for (const CommandForm& form : COMMANDS) usage += "  " + std::string(form.usage) + "\n";
  usage += "settings (default in brackets):\n";
  // Freshly made settings, so the usage text shows the built-in defaults and nothing from the
  // environment.
  const ServerSettings defaults;
  for (const Setting& setting : Settings()) {
    std::string line = "  " + std::string(setting.name) + " " + setting.value;
    // Pads to column 40 so the help texts line up, with at least one space after a longer name: 20
    // characters grow to 40, 45 would grow to 46.
    line.resize(std::max<std::size_t>(line.size() + 1, 40), ' ');
    const std::string shown = setting.shown(defaults);
    // A setting that shows an empty default gets no brackets.
    usage += line + setting.help + (shown.empty() ? "" : " [" + shown + "]") + "\n";
  }
  return usage;
}

}  // namespace Server
