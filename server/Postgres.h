#pragma once
// Boost 1.74's awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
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

// One connection whose waits are events of an io_context: the thread that runs the context serves its other
// connections, HTTP and database alike, while a statement is on its way, so no thread is handed the work and no
// thread waits for one. Every statement takes its values as parameters, never spliced into the SQL text;
// connecting and each statement end at their deadline (PostgresError, late), and a connection lost or given up is
// never used again. Used by one coroutine at a time, on its context's thread.
class AsyncPostgresConnection {
 public:
  AsyncPostgresConnection(boost::asio::io_context& context, std::string conninfo, SessionSettings settings);
  ~AsyncPostgresConnection();
  AsyncPostgresConnection(const AsyncPostgresConnection&) = delete;
  AsyncPostgresConnection& operator=(const AsyncPostgresConnection&) = delete;

  boost::asio::awaitable<void> Connect(Deadline deadline);
  // `values` are the statement's parameters $1, $2, ... (texts, or optional texts for NULL).
  template <class... Values>
  boost::asio::awaitable<PostgresResult> Execute(std::string sql, Deadline deadline, Values&&... values) {
    // Not a coroutine itself: GCC 12 cannot keep a braced list's array alive across a co_await.
    return Run(std::move(sql), {std::optional<std::string>(std::forward<Values>(values))...}, deadline);
  }
  boost::asio::awaitable<void> ExecuteScript(std::string sql, Deadline deadline);
  bool Broken() const { return _broken; }

 private:
  friend class PostgresConnection;
  boost::asio::awaitable<PostgresResult> Run(std::string sql, std::vector<std::optional<std::string>> parameters,
                                             Deadline deadline);
  // Waits until the socket can be read (or written); gives the connection up at the deadline.
  boost::asio::awaitable<void> Await(bool forWriting, Deadline deadline);
  boost::asio::awaitable<PostgresResult> Finish(bool sent, Deadline deadline);
  [[noreturn]] void GiveUp(PostgresFailure failure, const std::string& message);

  boost::asio::io_context& _context;
  std::string _conninfo;
  SessionSettings _settings;
  std::unique_ptr<PGconn, void (*)(PGconn*)> _connection;
  std::optional<boost::asio::posix::stream_descriptor> _socket;  // a copy of libpq's, for the context to watch
  int _watched = -1;                                             // the libpq socket it copies
  boost::asio::steady_timer _deadline;
  bool _broken = false;
};

// Runs `work` on `context`, here, until it ends; rethrows what it threw.
void RunToEnd(boost::asio::io_context& context, const std::function<boost::asio::awaitable<void>()>& work);

// A connection for the maintenance commands, the tools and the tests: an AsyncPostgresConnection whose every call
// runs to its end on the calling thread.
class PostgresConnection {
 public:
  explicit PostgresConnection(const std::string& conninfo, Deadline deadline = NO_DEADLINE);

  PostgresResult Execute(const std::string& sql, const std::vector<std::optional<std::string>>& parameters,
                         Deadline deadline = NO_DEADLINE);
  // Runs statements that take no values (a schema), several at once.
  void ExecuteScript(const std::string& sql, Deadline deadline = NO_DEADLINE);

 private:
  boost::asio::io_context _context;  // first: the connection's waits belong to it
  AsyncPostgresConnection _connection;
};

// The connections one thread uses, a fixed number, first come first served: a lease waits for a free one until
// its deadline, and a place whose connection broke connects again when it is next leased.
class AsyncPostgresPool {
 public:
  AsyncPostgresPool(boost::asio::io_context& context, std::string conninfo, int size, SessionSettings settings);

  class Lease {
   public:
    Lease(AsyncPostgresPool& pool, std::unique_ptr<AsyncPostgresConnection> connection)
        : _pool(&pool), _connection(std::move(connection)) {}
    Lease(Lease&& other) noexcept : _pool(other._pool), _connection(std::move(other._connection)) {
      other._pool = nullptr;
    }
    ~Lease() {
      if (_pool) _pool->Return(std::move(_connection));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;
    AsyncPostgresConnection& operator*() { return *_connection; }
    AsyncPostgresConnection* operator->() { return _connection.get(); }
    // Replaces a broken connection by a new one (within `deadline`).
    boost::asio::awaitable<void> Reconnect(Deadline deadline);

   private:
    AsyncPostgresPool* _pool;
    std::unique_ptr<AsyncPostgresConnection> _connection;
  };

  // Throws PostgresError (unavailable) when no connection comes free or can be made before `deadline`.
  boost::asio::awaitable<Lease> Acquire(Deadline deadline);

 private:
  void Return(std::unique_ptr<AsyncPostgresConnection> connection);
  boost::asio::awaitable<std::unique_ptr<AsyncPostgresConnection>> Connect(Deadline deadline);

  // A coroutine waiting for a connection: Return hands it one and wakes it by cancelling its timer.
  struct Waiter {
    explicit Waiter(boost::asio::io_context& context) : wake(context) {}
    boost::asio::steady_timer wake;
    bool handed = false;
    std::unique_ptr<AsyncPostgresConnection> connection;
  };

  boost::asio::io_context& _context;
  std::string _conninfo;
  SessionSettings _settings;
  std::vector<std::unique_ptr<AsyncPostgresConnection>> _idle;  // null: a place not yet connected
  std::deque<Waiter*> _waiters;                                 // oldest first
};

}  // namespace Server
