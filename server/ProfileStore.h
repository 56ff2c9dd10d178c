#pragma once
#include <mutex>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "server/Postgres.h"
#include "services/cloud/TreeLeaves.h"

namespace Server {

struct Account {
  std::string id;
  std::string displayName;
};

// A new account and the secret token that proves it; the token is shown once and kept only as its hash.
struct NewAccount {
  Account account;
  std::string token;
};

// The cloud tree in PostgreSQL, one row per scalar leaf as in the embedded database. Every row carries the
// profile id it belongs to ("" for the shared nodes) and every statement touches one profile id, so a sharded
// PostgreSQL can distribute the tables by that column. Each write, and each update of several paths, is one
// transaction.
class ProfileStore {
 public:
  ProfileStore(std::string conninfo, int connections);

  // Creates the tables and the write function when they are missing (safe to run again).
  void CreateSchema();

  NewAccount CreateAccount(const std::string& displayName);
  // The account whose token this is, or nothing. Accounts found are remembered (by the token's hash), so a
  // player's later requests cost no lookup; a token is never changed or taken back, so nothing goes stale.
  std::optional<Account> Authenticate(const std::string& token);

  // Replaces the subtree at `path` in `profile` by `leaves` (or, with `serverTimestamp`, by the database's time
  // in milliseconds). With an `owner`, the profile is claimed for it on its first write; false when another
  // account owns it, and then nothing is written.
  bool Write(const std::string& profile, const std::optional<std::string>& owner, const std::string& path,
             const std::vector<Services::TreeLeaf>& leaves, bool serverTimestamp = false);
  // One location of an update: the subtree at `path` replaced by `leaves` (or by the database's time).
  struct Replacement {
    std::string path;
    std::vector<Services::TreeLeaf> leaves;
    bool serverTimestamp = false;
  };
  // Applies every replacement to `profile` in order, in one transaction: all of them, or none and false when another
  // account owns the profile.
  bool Update(const std::string& profile, const std::optional<std::string>& owner,
              const std::vector<Replacement>& replacements);
  // The value at `path` in `profile` (null when absent); nothing when `owner` is given and another account owns
  // the profile.
  std::optional<Engine::Json> Read(const std::string& profile, const std::optional<std::string>& owner,
                                   const std::string& path);
  // The account that owns a profile, if any.
  std::optional<std::string> OwnerOf(const std::string& profile);

 private:
  template <class Work>
  auto WithConnection(Work work);

  PostgresPool _pool;
  std::mutex _knownMutex;
  std::unordered_map<std::string, Account> _known;  // token hash -> account
};

}  // namespace Server
