/*
 * Signs in anonymously and checks that repeated sign-ins, also after reopening, give the same user
 * id and leave the data tree empty, and that injected faults end a sign-in as faulted or canceled.
 */
#include <gtest/gtest.h>

#include "tests/services/cloud/CloudTesting.h"

namespace Services::Testing {
namespace {

using AuthTest = CloudTest;

// Waits for the sign-in to end. A failure is recorded and gives an empty user, since Result() is
// read only after success.
CloudUser SignIn(Cloud& cloud) {
  Pending<CloudUser> signIn = cloud.auth().SignInAnonymously();
  signIn.Wait();
  EXPECT_TRUE(signIn.IsSucceeded()) << signIn.Error();
  return signIn.IsSucceeded() ? signIn.Result() : CloudUser{};
}

TEST_F(AuthTest, TheAnonymousAccountIsMadeOnceAndKept) {
  const CloudUser first = SignIn(*cloud);
  EXPECT_EQ(first.displayName, CloudAuth::ANONYMOUS_NAME);
  EXPECT_FALSE(first.userId.empty());
  EXPECT_EQ(SignIn(*cloud).userId, first.userId);
  Reopen();
  EXPECT_EQ(SignIn(*cloud).userId, first.userId);
  EXPECT_FALSE(Snapshot("").Exists());  // the account is not part of the tree
}

TEST_F(AuthTest, InjectedFaultsReachTheSignIn) {
  // Apply() returns a problem text or nothing, so a false result means the rule was accepted.
  ASSERT_FALSE(cloud->faults().Apply("signin=fault:offline"));
  Pending<CloudUser> faulted = cloud->auth().SignInAnonymously();
  faulted.Wait();
  EXPECT_EQ(faulted.Error(), "offline");
  ASSERT_FALSE(cloud->faults().Apply("signin=cancel"));
  Pending<CloudUser> canceled = cloud->auth().SignInAnonymously();
  canceled.Wait();
  EXPECT_TRUE(canceled.IsCanceled());
}

TEST_F(AuthTest, TheDependencyCheckCompletesAtOnce) {
  Pending<int> check = cloud->CheckDependencies();
  // There is no Wait() before this: the result must be there when the call returns.
  ASSERT_TRUE(check.IsSucceeded());
  EXPECT_EQ(check.Result(), 0);
}

}  // namespace
}  // namespace Services::Testing
