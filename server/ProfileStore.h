#pragma once
// Boost 1.74's awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "server/AccountCache.h"
#include "server/OutageLog.h"
#include "server/Postgres.h"
#include "services/cloud/TreeLeaves.h"

namespace Server {

// A new account and the secret token that proves it; the token is shown once and kept only as its hash.
struct NewAccount {
  Account account;
  std::string token;
};

// One path of a change: the leaves that replace its subtree, or the database's time.
struct PathWrite {
  std::string path;
  std::vector<Services::TreeLeaf> leaves;
  bool serverTimestamp = false;
};

// A change the store refused, with the HTTP status and message the client gets; nothing was written.
struct StoreRefusal : std::runtime_error {
  StoreRefusal(int httpStatus, const std::string& message) : std::runtime_error(message), status(httpStatus) {}
  int status;
};

struct StoreSettings {
  int connections = 16;                              // database connections in all, shared out among the threads
  std::chrono::milliseconds statementTimeout{3000};  // the server's request deadline
  std::int64_t profileBytes = 256 * 1024;            // bytes of paths and values a profile may hold
  std::int64_t profileNodes = 2000;                  // leaves a profile may hold
  std::chrono::seconds accountCacheTime{30};         // how long a checked account is remembered
  std::size_t accountCacheSize = 100000;
};

// The cloud tree in PostgreSQL, one row per scalar leaf as in the embedded database. Every row carries the
// profile id it belongs to ("" for the shared nodes) and every change touches one profile id, so a sharded
// PostgreSQL can distribute the tables by that column. Each change is one transaction.
//
// Every operation is a coroutine that uses the database connections of the thread it runs on (UseOnThisThread);
// Now runs one to its end on the calling thread, with a connection of its own, for the maintenance commands. Each
// waits for the database at most until its deadline (without one, as long as it takes); a database that cannot
// serve makes it throw PostgresError (unavailable), and the outage is logged once (OutageLog).
class ProfileStore {
 public:
  ProfileStore(std::string conninfo, const StoreSettings& settings);

  // A pool of `size` connections waited for on `context`, for the thread that runs it.
  std::unique_ptr<AsyncPostgresPool> NewPool(boost::asio::io_context& context, int size) const;
  // The operations started on this thread use `pool` (null: none).
  static void UseOnThisThread(AsyncPostgresPool* pool);

  // Runs `work` to its end here and gives its result (or throws what it threw).
  template <class T>
  T Now(boost::asio::awaitable<T> work) {
    std::optional<T> result;
    RunNow([&]() -> boost::asio::awaitable<void> { result.emplace(co_await std::move(work)); });
    return std::move(*result);
  }
  void Now(boost::asio::awaitable<void> work) {
    RunNow([&]() -> boost::asio::awaitable<void> { co_await std::move(work); });
  }

  // Creates the tables and the write function, or brings them up to date (safe to run again).
  boost::asio::awaitable<void> CreateSchema(Deadline deadline = NO_DEADLINE);

  boost::asio::awaitable<NewAccount> CreateAccount(const std::string& displayName, Deadline deadline = NO_DEADLINE);
  // The account whose token this is, or nothing (see AccountCache for how long a found one is remembered).
  boost::asio::awaitable<std::optional<Account>> Authenticate(const std::string& token,
                                                              Deadline deadline = NO_DEADLINE);
  // Takes an account's token away for good: its requests are refused by every server within the account cache's
  // time, and its profile stays as it is, bound to it. False when there is no such account.
  boost::asio::awaitable<bool> Revoke(const std::string& accountId, Deadline deadline = NO_DEADLINE);

  // Applies `writes` in order to `profile`, all or nothing. With an `owner`, the profile must be the owner's:
  // its first write claims it and binds it to the owner's account, which then holds no other, and the profile's
  // size stays within the quotas. Throws StoreRefusal otherwise. Without one (the operator), the shared nodes.
  boost::asio::awaitable<void> Write(const std::string& profile, const Account* owner,
                                     const std::vector<PathWrite>& writes, Deadline deadline = NO_DEADLINE);
  // The value at `path` in `profile` (null when absent); nothing when `ownerId` is given and another account
  // owns the profile.
  boost::asio::awaitable<std::optional<Engine::Json>> Read(const std::string& profile,
                                                           const std::optional<std::string>& ownerId,
                                                           const std::string& path, Deadline deadline = NO_DEADLINE);
  // The connection check of the game's start-up: a write of the account's own row, so it fails exactly when the
  // database cannot take writes, and no two devices' checks touch the same row.
  boost::asio::awaitable<void> CheckConnection(const std::string& accountId, int slot, Deadline deadline = NO_DEADLINE);
  // Whether the database answers (the readiness check); throws PostgresError when it does not.
  boost::asio::awaitable<void> Ping(Deadline deadline = NO_DEADLINE);
  // The account that owns a profile, if any.
  boost::asio::awaitable<std::optional<std::string>> OwnerOf(const std::string& profile,
                                                             Deadline deadline = NO_DEADLINE);

 private:
  void RunNow(const std::function<boost::asio::awaitable<void>()>& work);
  // Runs `work` on a connection of this thread's pool; see ProfileStore.cpp.
  template <class R>
  boost::asio::awaitable<R> WithConnection(Deadline deadline,
                                           std::function<boost::asio::awaitable<R>(AsyncPostgresConnection&)> work);

  std::string _conninfo;
  StoreSettings _settings;
  AccountCache _accounts;
  OutageLog _outages;
};

}  // namespace Server
