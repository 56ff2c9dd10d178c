#include "server/ProfileStore.h"

#include "server/Schema.h"
#include "server/Secrets.h"
#include "services/cloud/TreePath.h"

namespace Server {

namespace {

using Engine::Json;

// The paths above `path`, which stop being leaves when something is written below them.
Json PathsAbove(const std::string& path) {
  Json above = Json::array();
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    above.push_back(path.substr(0, slash));
  }
  return above;
}

// The change as tree_write takes it: [[path, [paths above], [[leaf path, value], ...] or null], ...].
std::string ChangeText(const std::vector<PathWrite>& writes) {
  Json change = Json::array();
  for (const PathWrite& write : writes) {
    Json leaves = write.serverTimestamp ? Json() : Json::array();
    for (const Services::TreeLeaf& leaf : write.leaves) leaves.push_back(Json::array({leaf.path, leaf.value}));
    change.push_back(Json::array({write.path, PathsAbove(write.path), std::move(leaves)}));
  }
  return change.dump();
}

// tree_write's refusals (errors of class V1) as the client is told them.
std::optional<StoreRefusal> Refusal(const PostgresError& error, const std::string& profile,
                                    const StoreSettings& settings) {
  const std::string& state = error.SqlState();
  const std::string shown = Services::Quoted(profile);
  if (state == "V1001") return StoreRefusal(403, "profile " + shown + " belongs to another account");
  if (state == "V1002") return StoreRefusal(403, "this account already holds another profile, so not " + shown);
  if (state == "V1003") {
    return StoreRefusal(413, "profile " + shown + " would hold more than its " + std::to_string(settings.profileBytes) +
                                 " bytes; nothing was written");
  }
  if (state == "V1004") {
    return StoreRefusal(413, "profile " + shown + " would hold more than its " + std::to_string(settings.profileNodes) +
                                 " values; nothing was written");
  }
  return std::nullopt;
}

}  // namespace

ProfileStore::ProfileStore(std::string conninfo, const StoreSettings& settings)
    : _settings(settings),
      _pool(std::move(conninfo), settings.connections, SessionSettings{settings.statementTimeout}),
      _accounts(settings.accountCacheTime, settings.accountCacheSize) {}

// Runs `work(connection)` on a pooled connection. A connection found lost (the database restarted since it was
// last used) is made again and the work run once more: each piece of work is one statement, so running it again
// after a lost answer sets the same values again. Work that ran out of time is never run again. A database that
// cannot serve begins an outage; the methods that write end it when they succeed (a read-only database or a full
// disk still serves reads).
template <class Work>
auto ProfileStore::WithConnection(Deadline deadline, Work work) {
  try {
    PostgresPool::Lease connection = _pool.Acquire(deadline);
    try {
      return work(*connection);
    } catch (const PostgresError& error) {
      if (error.Failure() != PostgresFailure::Lost) throw;
      connection.Reconnect(deadline);
      return work(*connection);
    }
  } catch (const PostgresError& error) {
    if (error.Unavailable()) _outages.Failed(error.what());
    throw;
  }
}

void ProfileStore::CreateSchema(Deadline deadline) {
  WithConnection(deadline, [&](PostgresConnection& db) { db.ExecuteScript(SCHEMA, deadline); });
  _outages.Served();
}

NewAccount ProfileStore::CreateAccount(const std::string& displayName, Deadline deadline) {
  NewAccount created{Account{NewAccountId(), displayName, "", std::nullopt}, NewSecret(32)};
  created.account.tokenHash = Sha256Hex(created.token);
  WithConnection(deadline, [&](PostgresConnection& db) {
    db.Execute("INSERT INTO accounts (token_hash, account_id, display_name) VALUES ($1, $2, $3)",
               {created.account.tokenHash, created.account.id, created.account.displayName}, deadline);
  });
  _outages.Served();
  return created;
}

std::optional<Account> ProfileStore::Authenticate(const std::string& token, Deadline deadline) {
  const std::string hash = Sha256Hex(token);
  if (std::optional<Account> known = _accounts.Find(hash)) return known;
  std::optional<Account> account = WithConnection(deadline, [&](PostgresConnection& db) -> std::optional<Account> {
    const PostgresResult found =
        db.Execute("SELECT account_id, display_name, profile FROM accounts WHERE token_hash = $1", {hash}, deadline);
    if (found.Rows() == 0) return std::nullopt;
    return Account{*found.Get(0, 0), *found.Get(0, 1), hash, found.Get(0, 2)};
  });
  if (account) _accounts.Keep(*account);
  return account;
}

bool ProfileStore::Revoke(const std::string& accountId, Deadline deadline) {
  const bool revoked = WithConnection(deadline, [&](PostgresConnection& db) {
    return db.Execute("DELETE FROM accounts WHERE account_id = $1 RETURNING 1", {accountId}, deadline).Rows() > 0;
  });
  _outages.Served();
  return revoked;
}

void ProfileStore::Write(const std::string& profile, const Account* owner, const std::vector<PathWrite>& writes,
                         Deadline deadline) {
  if (owner && owner->profile && *owner->profile != profile) {
    throw StoreRefusal(403, "this account holds profile " + Services::Quoted(*owner->profile) + " and no other");
  }
  const std::string change = ChangeText(writes);
  try {
    WithConnection(deadline, [&](PostgresConnection& db) {
      db.Execute("SELECT tree_write($1, $2, $3, $4, $5, $6)",
                 {profile, owner ? std::optional(owner->id) : std::nullopt,
                  owner ? std::optional(owner->tokenHash) : std::nullopt, change,
                  std::to_string(_settings.profileBytes), std::to_string(_settings.profileNodes)},
                 deadline);
    });
  } catch (const PostgresError& error) {
    if (std::optional<StoreRefusal> refusal = Refusal(error, profile, _settings)) throw *refusal;
    throw;
  }
  _outages.Served();
  if (owner && !owner->profile) _accounts.Bind(owner->tokenHash, profile);
}

std::optional<Engine::Json> ProfileStore::Read(const std::string& profile, const std::optional<std::string>& ownerId,
                                               const std::string& path, Deadline deadline) {
  std::vector<Services::TreeLeaf> leaves;
  std::optional<std::string> foundOwner;
  WithConnection(deadline, [&](PostgresConnection& db) {
    leaves.clear();
    const PostgresResult rows = db.Execute(
        R"sql(SELECT owner, NULL, NULL FROM profiles WHERE profile = $1
              UNION ALL
              SELECT NULL, path, value FROM nodes WHERE profile = $1
                AND (path = $2 OR (path >= ($2 || '/') COLLATE "C" AND path < ($2 || '0') COLLATE "C")))sql",
        {profile, path}, deadline);
    for (int row = 0; row < rows.Rows(); ++row) {
      if (std::optional<std::string> rowOwner = rows.Get(row, 0)) {
        foundOwner = std::move(rowOwner);
      } else {
        leaves.push_back(Services::TreeLeaf{*rows.Get(row, 1), *rows.Get(row, 2)});
      }
    }
  });
  if (ownerId && foundOwner && *foundOwner != *ownerId) return std::nullopt;
  return Services::AssembleTree(path, leaves);
}

void ProfileStore::CheckConnection(const std::string& accountId, int slot, Deadline deadline) {
  WithConnection(deadline, [&](PostgresConnection& db) {
    db.Execute(R"sql(INSERT INTO connection_checks (account_id, slot, checked_at) VALUES ($1, $2, now())
                     ON CONFLICT (account_id) DO UPDATE SET slot = EXCLUDED.slot, checked_at = EXCLUDED.checked_at)sql",
               {accountId, std::to_string(slot)}, deadline);
  });
  _outages.Served();
}

void ProfileStore::Ping(Deadline deadline) {
  WithConnection(deadline, [&](PostgresConnection& db) { db.Execute("SELECT 1", {}, deadline); });
}

std::optional<std::string> ProfileStore::OwnerOf(const std::string& profile, Deadline deadline) {
  return WithConnection(deadline, [&](PostgresConnection& db) -> std::optional<std::string> {
    const PostgresResult found = db.Execute("SELECT owner FROM profiles WHERE profile = $1", {profile}, deadline);
    if (found.Rows() == 0) return std::nullopt;
    return found.Get(0, 0);
  });
}

}  // namespace Server
