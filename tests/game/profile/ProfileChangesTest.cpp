/*
 * Drives the queue of profile changes by hand, with the tests in the place of the database. Reset
 * sets the stored profile, Begin, Record and End make a change, and TakeNext hands out the next
 * update. Stored or GiveUp then reports how that update went, which settles the results that Begin
 * returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/profile/ProfileChanges.h"

namespace Valdrenn {
namespace {

using Engine::Json;

// Keeps order and repeats, so the paths show which changes were joined into an update and in what
// sequence.
std::vector<std::string> Paths(const std::vector<Services::DatabaseWrite>& writes) {
  std::vector<std::string> paths;
  for (const Services::DatabaseWrite& write : writes) paths.push_back(write.path);
  return paths;
}

// Two purchases: the first is on its way when the second is made on top of it.
class ProfileChangesTest : public ::testing::Test {
 protected:
  // Begin comes before the user is touched, as it marks the state an abandoned change goes back
  // to. The result stays open until the update is reported stored or given up.
  Services::Pending<void> Buy(int gems, int gold) {
    const Services::Pending<void> saved = changes.Begin(user);
    user.gem = gems;
    changes.Record("gem", Json(gems));
    user.gold = gold;
    changes.Record("gold", Json(gold));
    changes.End(false, user);
    return saved;
  }

  ProfileChanges changes;
  User user;
};

TEST_F(ProfileChangesTest, AChangeIsSentOnlyOnceTheOneBeforeItIsStoredAndThoseMadeMeanwhileGoTogether) {
  changes.Reset(user);
  const Services::Pending<void> first = Buy(4, 30);
  ASSERT_EQ(Paths(*changes.TakeNext()), (std::vector<std::string>{"gem", "gold"}));
  const Services::Pending<void> second = Buy(3, 35);
  const Services::Pending<void> third = Buy(2, 40);
  EXPECT_FALSE(changes.TakeNext()) << "made on top of the first, which is not stored yet";
  changes.Stored();
  EXPECT_TRUE(first.IsSucceeded());
  EXPECT_FALSE(second.IsCompleted());
  // Four writes, with gem and gold twice: joined changes are appended in order, not merged by
  // path.
  ASSERT_EQ(Paths(*changes.TakeNext()), (std::vector<std::string>{"gem", "gold", "gem", "gold"})) << "as one";
  changes.Stored();
  EXPECT_TRUE(second.IsSucceeded() && third.IsSucceeded());
  EXPECT_FALSE(changes.TakeNext());
}

TEST_F(ProfileChangesTest, AFailedUpdateGivesUpEveryChangeAfterItAndGivesTheStoredProfile) {
  // Set before Reset, so 5 is the stored value that GiveUp returns, not the 4 or 3 of the
  // purchases.
  user.gem = 5;
  changes.Reset(user);
  const Services::Pending<void> first = Buy(4, 30);
  (void)changes.TakeNext();
  const Services::Pending<void> second = Buy(3, 35);
  const User& stored = changes.GiveUp("database or disk is full");
  EXPECT_EQ(stored.gem, 5);
  EXPECT_EQ(stored.gold, User{}.gold);
  EXPECT_EQ(first.Error(), "database or disk is full");
  EXPECT_TRUE(second.IsFaulted()) << "it was made on top of the one that failed";
  EXPECT_FALSE(changes.TakeNext()) << "never sent";
}

TEST_F(ProfileChangesTest, NestedChangesAreOneAndAnAbandonedOneIsUndoneWithoutAWrite) {
  changes.Reset(user);
  const Services::Pending<void> outer = changes.Begin(user);
  const Services::Pending<void> inner = changes.Begin(user);
  changes.Record("gem", Json(1));
  // Closes only the inner change; its write waits and leaves together with the outer one's.
  changes.End(false, user);
  EXPECT_FALSE(changes.TakeNext()) << "the outer one is still open";
  changes.Record("gold", Json(2));
  changes.End(false, user);
  EXPECT_EQ(Paths(*changes.TakeNext()), (std::vector<std::string>{"gem", "gold"}));
  changes.Stored();
  EXPECT_TRUE(outer.IsSucceeded() && inner.IsSucceeded());

  const Services::Pending<void> left = changes.Begin(user);
  user.gold = 999;
  changes.Record("gold", Json(999));
  // True abandons the change: End writes the earlier values back into the user passed to it.
  changes.End(true, user);
  EXPECT_EQ(user.gold, User{}.gold) << "put back as it was when the change began";
  EXPECT_TRUE(left.IsFaulted());
  EXPECT_FALSE(changes.TakeNext());

  const Services::Pending<void> nothing = changes.Begin(user);
  changes.End(false, user);
  EXPECT_TRUE(nothing.IsSucceeded()) << "a change that writes nothing is saved at once";
}

}  // namespace
}  // namespace Valdrenn
