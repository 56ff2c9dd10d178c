#include <gtest/gtest.h>

#include "server/AccessRules.h"

namespace Server {
namespace {

TEST(AccessRulesTest, EachPathAndCaller) {
  const Caller nobody{}, account{"acc1", false}, operatorKey{std::nullopt, true};
  struct Case {
    Caller caller;
    Access access;
    std::string path;
    bool valueIsBool;
    int status;
    std::string profile;  // the distribution key of an allowed request
    bool probe = false;   // the caller's own connection check
  };
  const std::string profile = "users/p1/";
  const Case cases[] = {
      {nobody, Access::Read, "version", false, 401, ""},
      {nobody, Access::Write, "users/p1/gold", false, 401, ""},
      {account, Access::Read, "version", false, 200, ""},
      {account, Access::Write, "version", false, 403, ""},
      {operatorKey, Access::Write, "version", false, 200, ""},
      {operatorKey, Access::Read, "users/p1", false, 403, ""},
      {account, Access::Write, "check_connection/7", true, 200, "", true},
      {account, Access::Write, "check_connection/0", true, 200, "", true},
      {account, Access::Write, "check_connection/9", true, 200, "", true},
      {account, Access::Write, "check_connection/a", true, 403, ""},
      {account, Access::Write, "check_connection/ ", true, 403, ""},
      {account, Access::Write, "check_connection/-1", true, 403, ""},
      {account, Access::Write, "check_connection/7", false, 400, ""},
      {account, Access::Write, "check_connection/10", true, 403, ""},
      {account, Access::Write, "check_connection", true, 403, ""},
      {account, Access::Read, "check_connection/7", false, 403, ""},
      {account, Access::Write, "users/p1", false, 200, "p1"},
      {account, Access::Read, "users/p1/cards/3/level", false, 200, "p1"},
      {account, Access::Read, "users", false, 403, ""},
      {account, Access::Write, "users", false, 403, ""},
      {account, Access::Read, "", false, 403, ""},
      {account, Access::Write, "other/thing", false, 403, ""},
      {account, Access::Write, "users//gold", false, 400, ""},
      {account, Access::Write, "users/../version", false, 400, ""},
      {account, Access::Write, profile + std::string(MAX_PATH_BYTES - profile.size(), 'x'), false, 200, "p1"},
      {account, Access::Write, profile + std::string(MAX_PATH_BYTES - profile.size() + 1, 'x'), false, 400, ""},
  };
  for (const Case& c : cases) {
    const Verdict verdict = Decide(c.caller, c.access, c.path, c.valueIsBool);
    EXPECT_EQ(verdict.status, c.status) << c.path.substr(0, 40) << ": " << verdict.error;
    EXPECT_EQ(verdict.error.empty(), c.status == 200) << c.path.substr(0, 40);
    if (c.status != 200) continue;
    EXPECT_EQ(verdict.profile, c.profile) << c.path;
    EXPECT_EQ(verdict.probe, c.probe) << c.path;
    // A profile's rows are claimed by and kept for the calling account; the shared nodes have no owner.
    EXPECT_EQ(verdict.owner, c.profile.empty() ? std::nullopt : c.caller.accountId) << c.path.substr(0, 40);
  }
}

}  // namespace
}  // namespace Server
