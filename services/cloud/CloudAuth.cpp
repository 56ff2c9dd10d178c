/*
 * Sign-in runs as one operation on the embedded cloud: it returns the account in slot 1, or
 * creates that row with a random id when there is none.
 */
#include "services/cloud/CloudAuth.h"

#include <random>
#include <string_view>

namespace Services {

namespace {

std::string NewAccountId() {
  constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t LENGTH = 28;
  std::random_device source;
  // Both bounds are inclusive, hence the -1: indices run from 0 to 61.
  std::uniform_int_distribution<std::size_t> pick(0, ALPHABET.size() - 1);
  std::string id;
  for (std::size_t i = 0; i < LENGTH; ++i) id += ALPHABET[pick(source)];
  return id;
}

CloudUser SignIn(SqliteConnection& db) {
  return db.InTransaction([&] {
    SqliteStatement select = db.Prepare("SELECT display_name, user_id FROM accounts WHERE slot = 1");
    // An existing row is returned as it is, so an id is generated only while slot 1 is empty.
    if (select.Step()) return CloudUser{select.Text(0), select.Text(1), ""};
    CloudUser user{CloudAuth::ANONYMOUS_NAME, NewAccountId(), ""};
    db.Prepare("INSERT INTO accounts (slot, user_id, display_name) VALUES (1, ?1, ?2)")
        .Bind(1, user.userId)
        .Bind(2, user.displayName)
        .Run();
    return user;
  });
}

}  // namespace

Pending<CloudUser> CloudAuth::SignInAnonymously() {
  return _cloud.Run<CloudUser>(CloudOperation::SignIn, {""}, SignIn);
}

}  // namespace Services
