/*
 * Keeps accounts and profile trees in PostgreSQL. Each database method wraps its statement in a
 * lambda that WithConnection runs on a connection leased from the calling thread's pool, so
 * UseOnThisThread or RunNow must have set that pool first. Values travel as text parameters, and a
 * whole tree change goes as one JSON text to the SQL function tree_write, whose refusals come back
 * as error codes and leave here as StoreRefusal. A cache of accounts by token hash spares most
 * sign-ins a query, and _outages is told when the database fails and when a write succeeds again.
 */
#include "server/ProfileStore.h"

#include <boost/asio/io_context.hpp>

#include "server/Schema.h"
#include "server/Secrets.h"
#include "services/cloud/TreePath.h"

namespace Server {

namespace asio = boost::asio;

namespace {

using Engine::Json;

// One pointer per thread, so it needs no lock. It does not own the pool: whoever set it must reset
// it before the pool is destroyed.
thread_local AsyncPostgresPool* currentPool = nullptr;

// A missing pool is a mistake in the program and not an outage, hence a logic_error, which no
// PostgresError handler takes for a database failure.
AsyncPostgresPool& CurrentPool() {
  if (!currentPool) throw std::logic_error("no database connections on this thread");
  return *currentPool;
}

// The paths above `path`, which stop being leaves when something is written below them.
Json PathsAbove(const std::string& path) {
  Json above = Json::array();
  // "a/b/c" gives ["a", "a/b"]; a path without a slash gives an empty array.
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    above.push_back(path.substr(0, slash));
  }
  return above;
}

// The change as tree_write takes it: [[path, [paths above], [[leaf path, value], ...] or null], ...].
std::string ChangeText(const std::vector<PathWrite>& writes) {
  Json change = Json::array();
  for (const PathWrite& write : writes) {
    // Null in place of the leaves marks a server timestamp. Such a write must carry no leaves,
    // because pushing onto a null Json turns it into an array. A plain write of one leaf below
    // "a/b" reads ["a/b", ["a"], [["a/b/c", value]]].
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
  // Any other code is not one of tree_write's refusals; Write then passes the original error on.
  return std::nullopt;
}

}  // namespace

ProfileStore::ProfileStore(std::string conninfo, const StoreSettings& settings)
    : _conninfo(std::move(conninfo)),
      _settings(settings),
      _accounts(settings.accountCacheTime, settings.accountCacheSize) {}

// The caller owns the pool and must keep `context` alive longer, since the pool holds a reference
// to it.
std::unique_ptr<AsyncPostgresPool> ProfileStore::NewPool(asio::io_context& context, int size) const {
  return std::make_unique<AsyncPostgresPool>(context, _conninfo, size, SessionSettings{_settings.statementTimeout});
}

void ProfileStore::UseOnThisThread(AsyncPostgresPool* pool) { currentPool = pool; }

// Runs store methods to their end on the calling thread, with a context and a pool of its own. The
// previous pool is put back whether the work returns or throws, since this one is destroyed on the
// way out. The pool has a single connection, so work that asks for a second while holding the
// first waits until its deadline.
void ProfileStore::RunNow(const std::function<asio::awaitable<void>()>& work) {
  asio::io_context context;
  const std::unique_ptr<AsyncPostgresPool> pool = NewPool(context, 1);
  AsyncPostgresPool* const before = currentPool;
  currentPool = pool.get();
  try {
    RunToEnd(context, work);
  } catch (...) {
    currentPool = before;
    throw;
  }
  currentPool = before;
}

// Runs `work(connection)` on a connection of this thread's pool. A connection found lost (the database restarted
// since it was last used) is made again and the work run once more: each piece of work is one statement, so
// running it again after a lost answer sets the same values again. Work that ran out of time is never run again.
// A database that cannot serve begins an outage; the methods that write end it when they succeed (a read-only
// database or a full disk still serves reads).
template <class R>
asio::awaitable<R> ProfileStore::WithConnection(Deadline deadline,
                                                std::function<asio::awaitable<R>(AsyncPostgresConnection&)> work) {
  try {
    AsyncPostgresPool::Lease connection = co_await CurrentPool().Acquire(deadline);
    try {
      co_return co_await work(*connection);
    } catch (const PostgresError& error) {
      // A handler may not contain co_await, so a lost connection just leaves the handler and the
      // second attempt follows below it. Everything else goes to the outer handler.
      if (error.Failure() != PostgresFailure::Lost) throw;
    }
    co_await connection.Reconnect(deadline);  // it was lost: there is nothing else to reach this line
    // Outside the inner try, so a second loss is not retried but reported and thrown. Both
    // attempts share one deadline.
    co_return co_await work(*connection);
  } catch (const PostgresError& error) {
    // A refused statement shows that the database does answer, so it does not count as an outage.
    if (error.Unavailable()) _outages.Failed(error.what());
    throw;
  }
}

asio::awaitable<void> ProfileStore::CreateSchema(Deadline deadline) {
  // The lambda captures by reference, which holds because this coroutine's frame keeps its
  // parameters and locals until the awaited call has ended. The other methods rely on the same.
  co_await WithConnection<void>(deadline, [&](AsyncPostgresConnection& db) -> asio::awaitable<void> {
    co_await db.ExecuteScript(SCHEMA, deadline);
  });
  _outages.Served();
}

asio::awaitable<NewAccount> ProfileStore::CreateAccount(const std::string& displayName, Deadline deadline) {
  // The hash stays empty here because it is computed from the token made in this same initializer.
  // Id and token are made outside the lambda, so a second run sends the same values.
  NewAccount created{Account{NewAccountId(), displayName, "", std::nullopt}, NewSecret(32)};
  created.account.tokenHash = Sha256Hex(created.token);
  co_await WithConnection<void>(deadline, [&](AsyncPostgresConnection& db) -> asio::awaitable<void> {
    co_await db.Execute("INSERT INTO accounts (token_hash, account_id, display_name) VALUES ($1, $2, $3)", deadline,
                        created.account.tokenHash, created.account.id, created.account.displayName);
  });
  _outages.Served();
  co_return created;
}

asio::awaitable<std::optional<Account>> ProfileStore::Authenticate(const std::string& token, Deadline deadline) {
  const std::string hash = Sha256Hex(token);
  // A hit needs neither a pool nor a connection, so signing in with a cached account works even
  // while the database is down.
  if (std::optional<Account> known = _accounts.Find(hash)) co_return known;
  std::optional<Account> account = co_await WithConnection<std::optional<Account>>(
      deadline, [&](AsyncPostgresConnection& db) -> asio::awaitable<std::optional<Account>> {
        const PostgresResult found = co_await db.Execute(
            "SELECT account_id, display_name, profile FROM accounts WHERE token_hash = $1", deadline, hash);
        if (found.Rows() == 0) co_return std::nullopt;
        // The id and display name are read as present; a NULL profile becomes an empty optional,
        // meaning the account is not bound yet.
        co_return Account{*found.Get(0, 0), *found.Get(0, 1), hash, found.Get(0, 2)};
      });
  // Only accounts that were found are kept: an unknown token is looked up again each time.
  if (account) _accounts.Keep(*account);
  co_return account;
}

asio::awaitable<bool> ProfileStore::Revoke(const std::string& accountId, Deadline deadline) {
  const bool revoked =
      co_await WithConnection<bool>(deadline, [&](AsyncPostgresConnection& db) -> asio::awaitable<bool> {
        // RETURNING yields one row per deleted account, so having a row tells whether the account
        // existed.
        co_return (co_await db.Execute("DELETE FROM accounts WHERE account_id = $1 RETURNING 1", deadline, accountId))
                .Rows() > 0;
      });
  _outages.Served();
  co_return revoked;
}

asio::awaitable<void> ProfileStore::Write(const std::string& profile, const Account* owner,
                                          const std::vector<PathWrite>& writes, Deadline deadline) {
  // Refuses without a database trip when the account is known to hold another profile. The copy in
  // hand may be older than the binding; tree_write then refuses with V1002.
  if (owner && owner->profile && *owner->profile != profile) {
    throw StoreRefusal(403, "this account holds profile " + Services::Quoted(*owner->profile) + " and no other");
  }
  // Named, not temporaries of the awaited call: GCC 12 destroys some of those twice in a coroutine.
  const std::string change = ChangeText(writes);
  // Without an owner both parameters are sent as NULL.
  const std::optional<std::string> ownerId = owner ? std::optional(owner->id) : std::nullopt;
  const std::optional<std::string> account = owner ? std::optional(owner->tokenHash) : std::nullopt;
  // Parameters are texts, so the limits are too. They go with every call, which lets the settings
  // change without touching the schema.
  const std::string bytes = std::to_string(_settings.profileBytes), nodes = std::to_string(_settings.profileNodes);
  std::optional<StoreRefusal> refused;
  try {
    co_await WithConnection<void>(deadline, [&](AsyncPostgresConnection& db) -> asio::awaitable<void> {
      co_await db.Execute("SELECT tree_write($1, $2, $3, $4, $5, $6)", deadline, profile, ownerId, account, change,
                          bytes, nodes);
    });
  } catch (const PostgresError& error) {
    refused = Refusal(error, profile, _settings);
    // Rethrows the original error, with its failure kind intact, so that Answer can still tell a
    // 503 from a 500.
    if (!refused) throw;
  }
  if (refused) throw *refused;
  _outages.Served();
  // The first successful write binds the account to this profile. Without updating the cache,
  // later requests with the same token would still see it as unbound until the entry is read anew.
  if (owner && !owner->profile) _accounts.Bind(owner->tokenHash, profile);
}

asio::awaitable<std::optional<Engine::Json>> ProfileStore::Read(const std::string& profile,
                                                                const std::optional<std::string>& ownerId,
                                                                const std::string& path, Deadline deadline) {
  std::vector<Services::TreeLeaf> leaves;
  std::optional<std::string> foundOwner;
  co_await WithConnection<void>(deadline, [&](AsyncPostgresConnection& db) -> asio::awaitable<void> {
    // WithConnection may run this lambda twice, so each run starts with no leaves.
    leaves.clear();
    // One statement fetches owner and nodes, so both come from the same snapshot. In byte order
    // '0' follows '/', so the range from "a/b/" up to "a/b0" holds exactly what lies below "a/b":
    // "a/b/c" is in, "a/bc" is out. COLLATE "C" is what gives byte order; another collation could
    // sort these differently.
    const PostgresResult rows = co_await db.Execute(
        R"sql(SELECT owner, NULL, NULL FROM profiles WHERE profile = $1
              UNION ALL
              SELECT NULL, path, value FROM nodes WHERE profile = $1
                AND (path = $2 OR (path >= ($2 || '/') COLLATE "C" AND path < ($2 || '0') COLLATE "C")))sql",
        deadline, profile, path);
    for (int row = 0; row < rows.Rows(); ++row) {
      if (std::optional<std::string> rowOwner = rows.Get(row, 0)) {
        foundOwner = std::move(rowOwner);
      } else {
        leaves.push_back(Services::TreeLeaf{*rows.Get(row, 1), *rows.Get(row, 2)});
      }
    }
  });
  // Nothing is returned only when the profile belongs to someone else. A profile or path that does
  // not exist goes on to AssembleTree with no leaves, and a caller without an ownerId is not
  // compared at all.
  if (ownerId && foundOwner && *foundOwner != *ownerId) co_return std::nullopt;
  co_return Services::AssembleTree(path, leaves);
}

// Keeps one row per account: a later check overwrites slot and time, so repeated probes do not
// grow the table. It is a real write, so its success ends an outage.
asio::awaitable<void> ProfileStore::CheckConnection(const std::string& accountId, int slot, Deadline deadline) {
  const std::string slotText = std::to_string(slot);
  co_await WithConnection<void>(deadline, [&](AsyncPostgresConnection& db) -> asio::awaitable<void> {
    co_await db.Execute(
        R"sql(INSERT INTO connection_checks (account_id, slot, checked_at) VALUES ($1, $2, now())
              ON CONFLICT (account_id) DO UPDATE SET slot = EXCLUDED.slot, checked_at = EXCLUDED.checked_at)sql",
        deadline, accountId, slotText);
  });
  _outages.Served();
}

// Does not end an outage, because a database that answers SELECT 1 may still be unable to write.
asio::awaitable<void> ProfileStore::Ping(Deadline deadline) {
  co_await WithConnection<void>(deadline, [&](AsyncPostgresConnection& db) -> asio::awaitable<void> {
    co_await db.Execute("SELECT 1", deadline);
  });
}

// Gives nothing both when the profile has no row and when its owner is NULL; a caller cannot tell
// the two apart.
asio::awaitable<std::optional<std::string>> ProfileStore::OwnerOf(const std::string& profile, Deadline deadline) {
  co_return co_await WithConnection<std::optional<std::string>>(
      deadline, [&](AsyncPostgresConnection& db) -> asio::awaitable<std::optional<std::string>> {
        const PostgresResult found =
            co_await db.Execute("SELECT owner FROM profiles WHERE profile = $1", deadline, profile);
        if (found.Rows() == 0) co_return std::nullopt;
        co_return found.Get(0, 0);
      });
}

}  // namespace Server
