#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <libpq-fe.h>

namespace Server {

using Clock = std::chrono::steady_clock;
// When an answer is due; a piece of database work that passes it gives up.
using Deadline = Clock::time_point;
inline constexpr Deadline NO_DEADLINE = Deadline::max();

// Why a piece of database work failed: PostgreSQL refused the statement (a fault of ours, answered 500), or the
// database cannot serve (answered 503, worth a retry later): it refused for want of something (read-only, disk
// full, shutting down), the connection was lost or could not be made, or no answer came before the deadline.
enum class PostgresFailure { Refused, Outage, Lost, Late };

// what() is the whole story, for the log; `Reason` a short one that a client may be told. `SqlState` is
// PostgreSQL's five-character error code ("" when the failure never reached the database).
class PostgresError : public std::runtime_error {
 public:
  PostgresError(PostgresFailure failure, const std::string& message, std::string reason, std::string sqlState = "")
      : std::runtime_error(message), _failure(failure), _reason(std::move(reason)), _sqlState(std::move(sqlState)) {}
  PostgresFailure Failure() const { return _failure; }
  bool Unavailable() const { return _failure != PostgresFailure::Refused; }
  const std::string& Reason() const { return _reason; }
  const std::string& SqlState() const { return _sqlState; }

 private:
  PostgresFailure _failure;
  std::string _reason;
  std::string _sqlState;
};

// The rows of one statement's answer, as text (NULL reads as nothing).
class PostgresResult {
 public:
  explicit PostgresResult(PGresult* result) : _result(result, PQclear) {}
  int Rows() const { return PQntuples(_result.get()); }
  std::optional<std::string> Get(int row, int column) const;
  PGresult* Raw() const { return _result.get(); }

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> _result;
};

// How the server's sessions are made: TCP keepalives so a database host that vanished is noticed, and a
// statement timeout so the database gives up on work the server stopped waiting for. Settings of the same name in
// the connection string win.
struct SessionSettings {
  std::chrono::milliseconds statementTimeout{0};  // 0: the database's own setting
};

// One connection. Every statement takes its values as parameters, never spliced into the SQL text. Connecting and
// every statement wait at most until their deadline: a database that does not answer in time (stopped, hung, or
// unreachable without a word) makes them throw PostgresError (unavailable), and the connection is given up, since
// its answer may still come.
class PostgresConnection {
 public:
  explicit PostgresConnection(const std::string& conninfo, Deadline deadline = NO_DEADLINE,
                              const SessionSettings& settings = {});
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  PostgresResult Execute(const std::string& sql, const std::vector<std::optional<std::string>>& parameters,
                         Deadline deadline = NO_DEADLINE);
  // Runs statements that take no values (the schema), several at once.
  void ExecuteScript(const std::string& sql, Deadline deadline = NO_DEADLINE);
  // Whether the connection was lost or given up; such a connection is replaced, never used again.
  bool Broken() const { return _broken; }

 private:
  // Waits until the connection's socket is ready to read (or write); throws when the deadline passes first.
  void Await(bool forWriting, Deadline deadline);
  // Sends the statement started with PQsend* and gives its answer; throws PostgresError when it reports a failure.
  PostgresResult Finish(bool sent, Deadline deadline);
  // Gives the connection up (its answer may still come) and throws.
  [[noreturn]] void GiveUp(PostgresFailure failure, const std::string& message);

  std::unique_ptr<PGconn, void (*)(PGconn*)> _connection;
  bool _broken = false;
};

// A fixed number of connections shared by the threads that run requests. A lease waits for a free one, first come
// first served, until its deadline; a place whose connection broke connects again when it is next leased.
class PostgresPool {
 public:
  PostgresPool(std::string conninfo, int size, SessionSettings settings = {});

  class Lease {
   public:
    Lease(PostgresPool& pool, std::unique_ptr<PostgresConnection> connection)
        : _pool(pool), _connection(std::move(connection)) {}
    ~Lease() { _pool.Return(std::move(_connection)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PostgresConnection& operator*() { return *_connection; }
    PostgresConnection* operator->() { return _connection.get(); }
    // Replaces a broken connection by a new one (within `deadline`).
    void Reconnect(Deadline deadline);

   private:
    PostgresPool& _pool;
    std::unique_ptr<PostgresConnection> _connection;
  };

  // Throws PostgresError (unavailable) when no connection comes free or can be made before `deadline`.
  Lease Acquire(Deadline deadline);

 private:
  void Return(std::unique_ptr<PostgresConnection> connection);
  std::unique_ptr<PostgresConnection> Connect(Deadline deadline) const;

  // A request waiting for a connection; Return hands one to the longest waiting.
  struct Waiter {
    std::condition_variable handed;
    bool done = false;
    std::unique_ptr<PostgresConnection> connection;
  };

  std::string _conninfo;
  SessionSettings _settings;
  std::mutex _mutex;
  std::vector<std::unique_ptr<PostgresConnection>> _idle;  // null: a place not yet connected
  std::deque<Waiter*> _waiters;                            // oldest first
};

}  // namespace Server
