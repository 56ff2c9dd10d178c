/*
 * Sets faults on cloud operations by operation and path prefix, and checks what then reaches the
 * caller, the tree and later operations. Rules come from Set() or from a text given to Apply(),
 * which takes the text whole or not at all; For() picks the rule with the longest matching prefix.
 * The last test checks where the option text is taken from.
 */
#include <gtest/gtest.h>

#include "tests/services/cloud/CloudTesting.h"

namespace Services::Testing {
namespace {

using FaultsTest = CloudTest;
using AnyFaultsTest = AnyCloudTest;
INSTANTIATE_TEST_SUITE_P(Backends, AnyFaultsTest, ::testing::Values(Backend::Embedded, Backend::Server), BackendName);

TEST_P(AnyFaultsTest, EachActionOnAWrite) {
  struct Case {
    FaultAction action;
    PendingStatus status;  // Running: still pending after a later operation completed
    bool written;
  };
  const Case cases[] = {
      {FaultAction::Delay(30), PendingStatus::Succeeded, true},
      {FaultAction::Fault("no network"), PendingStatus::Faulted, false},
      {FaultAction::Cancel(), PendingStatus::Canceled, false},
      {FaultAction::Never(), PendingStatus::Running, false},
  };
  for (const Case& c : cases) {
    Faults().Clear();
    // Null at the root empties the tree, so the gold written in the Delay case cannot pass for a
    // write of a later case.
    WriteJson("", "null");
    Faults().Set(CloudOperation::Set, c.action, At("users").Path());
    Pending<void> faulted = At("users/u/gold").SetInt(25);
    ASSERT_TRUE(Done(At("other").SetInt(1)).IsSucceeded());  // outside the prefix, started later
    Pending<DataSnapshot> read = At("users/u/gold").Get();
    read.Wait();
    // For the delayed write to have succeeded here, the read started after it must have waited
    // until it was done. Only the write that never completes is passed by.
    EXPECT_EQ(faulted.Status(), c.status);
    EXPECT_EQ(faulted.Error(), c.status == PendingStatus::Faulted ? "no network" : "");
    EXPECT_EQ(read.Result().Exists(), c.written);
    if (c.status == PendingStatus::Running) {
      Reopen();  // shutting down cancels what never completes
      EXPECT_TRUE(faulted.IsCanceled());
    }
  }
}

TEST_P(AnyFaultsTest, EachActionOnARead) {
  WriteJson("version", R"("1.0")");
  const FaultAction actions[] = {FaultAction::Fault(), FaultAction::Cancel(), FaultAction::Never()};
  const PendingStatus statuses[] = {PendingStatus::Faulted, PendingStatus::Canceled, PendingStatus::Running};
  for (int i = 0; i < 3; ++i) {
    // There is no Clear() between the rounds: setting the same operation and path again replaces
    // the action before.
    Faults().Set(CloudOperation::Get, actions[i], At("version").Path());
    Pending<DataSnapshot> read = At("version").Get();
    // Read() waits for this later operation, so the faulted read has had its turn, and a status of
    // Running means that it is held back.
    EXPECT_EQ(Read("other"), nullptr);  // a later read elsewhere is unaffected
    EXPECT_EQ(read.Status(), statuses[i]);
  }
  // A delayed read still ends with the stored value.
  Faults().Set(CloudOperation::Get, FaultAction::Delay(20), At("version").Path());
  EXPECT_EQ(Read("version"), "1.0");
}

TEST_F(FaultsTest, TheLongestMatchingPrefixWins) {
  CloudFaults faults;
  // Without a prefix the rule matches every path and is the fallback for those below.
  faults.Set(CloudOperation::Set, FaultAction::Delay(5));
  faults.Set(CloudOperation::Set, FaultAction::Cancel(), "users");
  faults.Set(CloudOperation::Set, FaultAction::Never(), "users/u/gold");
  const auto kind = [&](std::string_view path) { return faults.For(CloudOperation::Set, path)->kind; };
  EXPECT_EQ(kind("check_connection/3"), FaultAction::Kind::Delay);
  // Prefixes match whole segments: usersX is not below users, and users/u/goldX further down gets
  // the users rule, not the one for gold.
  EXPECT_EQ(kind("usersX"), FaultAction::Kind::Delay);
  EXPECT_EQ(kind("users/u"), FaultAction::Kind::Cancel);
  EXPECT_EQ(kind("users/u/gold"), FaultAction::Kind::Never);
  EXPECT_EQ(kind("users/u/goldX"), FaultAction::Kind::Cancel);
  // Rules belong to one operation, so a path below users finds nothing for Get.
  EXPECT_FALSE(faults.For(CloudOperation::Get, "users/u"));
}

TEST_F(FaultsTest, OptionTextIsParsedOrRefusedWhole) {
  CloudFaults faults;
  // A colon before the equals sign introduces a path prefix, one after it the action's argument:
  // set:users/u=cancel against set=delay:6000.
  EXPECT_EQ(faults.Apply("get:version=never,set=delay:6000,signin=fault:no network,set:users/u=cancel"), std::nullopt);
  EXPECT_EQ(faults.For(CloudOperation::Get, "version")->kind, FaultAction::Kind::Never);
  EXPECT_FALSE(faults.For(CloudOperation::Get, "users"));
  EXPECT_EQ(faults.For(CloudOperation::Set, "a")->delayMs, 6000);
  EXPECT_EQ(faults.For(CloudOperation::Set, "users/u/gold")->kind, FaultAction::Kind::Cancel);
  EXPECT_EQ(faults.For(CloudOperation::SignIn, "")->error, "no network");

  // Among these, signin takes no path, never takes no argument, a delay must be a whole number
  // that is not negative, and 99999999999 is beyond a 32-bit integer. The last text ends in an
  // empty rule.
  const char* refused[] = {"",          "get",          "get=",          "put=never",        "get:=never",
                           "get:a//b=never", "signin:x=fault", "set=delay",  "set=delay:-1", "set=delay:5x",
                           "set=delay:99999999999", "set=never:x", "get=sleep", "get=never,"};
  for (const char* text : refused) {
    CloudFaults fresh;
    const std::optional<std::string> error = fresh.Apply(text);
    ASSERT_TRUE(error) << text;
    EXPECT_TRUE(error->starts_with("cloud faults: rule ")) << *error;
    // For "get=never," this also shows that the valid rule before the empty one is not kept.
    EXPECT_FALSE(fresh.For(CloudOperation::Get, "version") || fresh.For(CloudOperation::Set, "a")) << text;
  }
  CloudFaults partly;
  EXPECT_TRUE(partly.Apply("get=never,set=bogus"));
  EXPECT_FALSE(partly.For(CloudOperation::Get, "a"));  // the valid first rule is not kept either
}

TEST_F(FaultsTest, TheOptionComesFromTheCommandLineBeforeTheEnvironment) {
  const char* argv[] = {"valdrenn", "--cloud-faults=get=never", "--seed=3"};
  EXPECT_EQ(CloudFaultsOption(3, argv), "get=never");
  setenv(CloudFaults::ENVIRONMENT_VARIABLE, "set=cancel", 1);
  EXPECT_EQ(CloudFaultsOption(3, argv), "get=never");
  // A count of 1 leaves only the program name, so the option is out of sight and the environment
  // decides.
  EXPECT_EQ(CloudFaultsOption(1, argv), "set=cancel");
  // The variable belongs to the whole process and would otherwise reach later tests.
  unsetenv(CloudFaults::ENVIRONMENT_VARIABLE);
  EXPECT_EQ(CloudFaultsOption(1, argv), std::nullopt);
}

}  // namespace
}  // namespace Services::Testing
