#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Server {

// Who asks: an account (its token was valid), the operator (the operator's key was given), or neither.
struct Caller {
  std::optional<std::string> accountId;
  bool isOperator = false;
};

enum class Access { Read, Write };

// What the rules allow for one request. `status` is 200 when allowed, else the HTTP status to answer with
// `error`. An allowed request names the rows it touches: a connection probe (the caller's own check), or a
// profile id (the distribution key; "" for the shared node "version") and, for a profile, the account that must
// own it.
struct Verdict {
  int status = 200;
  std::string error;
  std::string profile;
  std::optional<std::string> owner;
  bool probe = false;
};

inline constexpr std::size_t MAX_PATH_BYTES = 512;

// The server's access rules:
//   "version"              read by every account, written only with the operator's key;
//   "check_connection/<d>" (<d> one decimal digit) takes a bool from every account;
//   "users/<id>" and below belong to the account that first wrote there, which alone reads and writes them;
//   nothing else is readable or writable. Paths are checked by the embedded database's rules first.
Verdict Decide(const Caller& caller, Access access, std::string_view path, bool valueIsBool);

}  // namespace Server
