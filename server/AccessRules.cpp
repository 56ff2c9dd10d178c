/*
 * Decides on a request by a fixed order of checks, the first that applies giving the answer: who
 * asks, then the path's length and form, then the rule for that path. For a profile, the verdict
 * just names the owner it must have; Decide compares nothing with stored data.
 */
#include "server/AccessRules.h"

#include <vector>

#include "services/cloud/TreePath.h"

namespace Server {

namespace {

Verdict Refuse(int status, std::string error) { return Verdict{status, std::move(error), {}, {}, false}; }

Verdict Shared() { return Verdict{}; }

Verdict Probe() { return Verdict{200, {}, {}, {}, true}; }

}  // namespace

Verdict Decide(const Caller& caller, Access access, std::string_view path, bool valueIsBool) {
  if (!caller.accountId && !caller.isOperator) return Refuse(401, "a valid account token is required");
  if (path.size() > MAX_PATH_BYTES) {
    return Refuse(400, "the path is longer than " + std::to_string(MAX_PATH_BYTES) + " bytes");
  }
  if (std::optional<std::string> error = Services::PathError(path)) return Refuse(400, *error);
  const std::vector<std::string_view> segments = Services::SplitPath(path);
  const std::string shown = Services::Quoted(path);

  if (path == "version") {
    if (access == Access::Read || caller.isOperator) return Shared();
    return Refuse(403, "\"version\" is written with the operator's key only");
  }
  // An operator without an account stops here; a caller with both goes on by the account.
  if (!caller.accountId) return Refuse(403, "the operator's key gives access to \"version\" only");
  // Writing a bool to "check_connection/7" is a probe, while "check_connection/12" and reads fall
  // through to the final 403.
  if (segments.size() == 2 && segments[0] == "check_connection" && segments[1].size() == 1 &&
      segments[1][0] >= '0' && segments[1][0] <= '9' && access == Access::Write) {
    if (!valueIsBool) return Refuse(400, "the connection probe " + shown + " takes a bool only");
    return Probe();
  }
  if (segments.size() >= 2 && segments[0] == "users") {
    return Verdict{200, {}, std::string(segments[1]), caller.accountId, false};
  }
  return Refuse(403, std::string(access == Access::Read ? "reading " : "writing ") + shown + " is not allowed");
}

}  // namespace Server
