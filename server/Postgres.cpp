/*
 * Runs PostgreSQL statements through libpq as coroutines, and for blocking callers by running such
 * a coroutine to its end on a context of their own. Finish flushes a statement and reads its
 * results, with Await bounding each wait by the deadline; Answers then gives one result or throws.
 * A PostgresError carries the full message and a separate, plainer text for the client. The pool
 * lends out a fixed number of slots, first come first served, and connects a slot when it is empty
 * or broken. A connection must be connected before it runs a statement, and runs one at a time.
 */
#include "server/Postgres.h"

#include <unistd.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace Server {

namespace asio = boost::asio;

namespace {

constexpr const char* NOT_IN_TIME = "the database did not answer in time";
constexpr const char* UNREACHABLE = "the database cannot be reached";

std::string Trimmed(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

// What a client is told about a failure with this SQLSTATE, or nothing when it is a fault of ours. The outages:
// connection failures (class 08), a read-only database, exhausted resources (class 53: disk, memory, connections),
// a database shutting down or starting (57P0x), a statement cancelled by its timeout, and system errors (58).
std::optional<std::string> OutageReason(const std::string& state) {
  // The exact codes come before the prefixes, or "53100" would get the general text of class 53.
  // Class 25 as a whole is no outage, so only "25006" is listed.
  if (state == "25006") return "the database is read-only";
  if (state == "53100") return "the database's disk is full";
  if (state == "57014" || state == "55P03") return NOT_IN_TIME;
  if (state.starts_with("08") || state.starts_with("53") || state.starts_with("57P") || state.starts_with("58")) {
    return "the database is unavailable";
  }
  return std::nullopt;
}

// A failure that never reached the database (a lost, unmade or late connection), as its client is told it.
PostgresError GivenUp(PostgresFailure failure, const std::string& message) {
  return PostgresError(failure, message, failure == PostgresFailure::Late ? NOT_IN_TIME : UNREACHABLE);
}

// libpq's last message about the connection, without its line end.
std::string ConnectionMessage(PGconn* connection) { return Trimmed(PQerrorMessage(connection)); }

using PGconnHandle = std::unique_ptr<PGconn, void (*)(PGconn*)>;

// Begins connecting without waiting (PQconnectPoll goes on). Defaults first, which the connection string (expanded
// from "dbname") overrides: TCP keepalives, and the statement timeout of `settings`.
PGconnHandle StartConnecting(const std::string& conninfo, const SessionSettings& settings) {
  // The first probe goes out after 10 s of silence, then one every 5 s; with 3 unanswered, a dead
  // peer is noticed after about 25 s.
  std::vector<const char*> keywords{"keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count"};
  std::vector<const char*> values{"1", "10", "5", "3"};
  // A count of 5000 gives "-c statement_timeout=5000", which PostgreSQL reads as milliseconds. The
  // string is declared outside the `if` because `values` points into it until the connection is
  // started.
  const std::string options = "-c statement_timeout=" + std::to_string(settings.statementTimeout.count());
  if (settings.statementTimeout.count() > 0) {
    keywords.push_back("options");
    values.push_back(options.c_str());
  }
  // Both arrays end with a null and must stay the same length. "dbname" comes last since later
  // keywords win, so an `options` in the connection string replaces the one above whole.
  keywords.insert(keywords.end(), {"dbname", nullptr});
  values.insert(values.end(), {conninfo.c_str(), nullptr});
  PGconnHandle connection(PQconnectStartParams(keywords.data(), values.data(), 1), PQfinish);
  // Null means only that memory ran out; a bad connection string gives a connection in the state
  // CONNECTION_BAD, which Connect checks.
  if (!connection) throw PostgresError(PostgresFailure::Lost, "out of memory connecting to the database", UNREACHABLE);
  return connection;
}

// The results of one statement, or of a script's statements, as they come: the first failure, else the last
// result, is the answer.
class Answers {
 public:
  // Takes ownership of `raw`, which is either kept as the answer or cleared.
  void Add(PGresult* raw);
  // The answer; throws PostgresError for a failure, setting `lost` when the connection went with it.
  PostgresResult Take(PGconn* connection, bool& lost);

 private:
  PostgresResult _answer{nullptr};
  bool _failed = false;
};

void Answers::Add(PGresult* raw) {
  const ExecStatusType status = PQresultStatus(raw);
  // Every other status counts as a failure, an empty query's included.
  const bool failure = status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
  if (_failed) {
    PQclear(raw);
    return;
  }
  _answer = PostgresResult(raw);
  _failed = failure;
}

PostgresResult Answers::Take(PGconn* connection, bool& lost) {
  // No result at all means the exchange broke down, so the connection is given up too.
  if (!_answer.Raw()) {
    lost = true;
    throw GivenUp(PostgresFailure::Lost, "the database gave no answer");
  }
  if (!_failed) return std::move(_answer);
  const char* field = PQresultErrorField(_answer.Raw(), PG_DIAG_SQLSTATE);
  const std::string state = field ? field : "";
  // The connection is checked before the SQLSTATE: a server shutting down may send a code and then
  // close. With the connection intact, "53300" becomes an Outage, while "23505" has no outage
  // reason and becomes Refused, told to the client as "internal error".
  lost = PQstatus(connection) != CONNECTION_OK;
  const std::optional<std::string> outage = lost ? UNREACHABLE : OutageReason(state);
  const PostgresFailure failure = lost     ? PostgresFailure::Lost
                                  : outage ? PostgresFailure::Outage
                                           : PostgresFailure::Refused;
  throw PostgresError(failure,
                      std::string(lost ? "lost the database connection: " : "the database refused a statement: ") +
                          Trimmed(PQresultErrorMessage(_answer.Raw())),
                      outage.value_or("internal error"), state);
}

}  // namespace

std::optional<std::string> PostgresResult::Get(int row, int column) const {
  // PQgetvalue gives an empty string for NULL, so only this test tells the two apart.
  if (PQgetisnull(_result.get(), row, column)) return std::nullopt;
  return std::string(PQgetvalue(_result.get(), row, column),
                     static_cast<std::size_t>(PQgetlength(_result.get(), row, column)));
}

AsyncPostgresConnection::AsyncPostgresConnection(asio::io_context& context, std::string conninfo,
                                                 SessionSettings settings)
    : _context(context),
      _conninfo(std::move(conninfo)),
      _settings(settings),
      _connection(nullptr, PQfinish),
      _deadline(context) {}

// The watched copy of the socket is closed before the members go, and so before PQfinish ends the
// connection.
AsyncPostgresConnection::~AsyncPostgresConnection() { _socket.reset(); }

asio::awaitable<void> AsyncPostgresConnection::Connect(Deadline deadline) {
  _connection = StartConnecting(_conninfo, _settings);
  for (PostgresPollingStatusType state = PGRES_POLLING_WRITING; state != PGRES_POLLING_OK;) {
    // The status is looked at before the first wait too, since starting may already have failed
    // and left no socket to watch.
    if (state == PGRES_POLLING_FAILED || PQstatus(_connection.get()) == CONNECTION_BAD) {
      GiveUp(PostgresFailure::Lost, "cannot connect to the database: " + ConnectionMessage(_connection.get()));
    }
    co_await Await(state == PGRES_POLLING_WRITING, deadline);
    state = PQconnectPoll(_connection.get());
  }
  // Set only once connected; from here on sends may be partial, which Finish makes up for by
  // flushing.
  PQsetnonblocking(_connection.get(), 1);
}

asio::awaitable<PostgresResult> AsyncPostgresConnection::Run(std::string sql,
                                                             std::vector<std::optional<std::string>> parameters,
                                                             Deadline deadline) {
  std::vector<const char*> values;
  for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
  const bool sent = PQsendQueryParams(_connection.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                                      values.data(), nullptr, nullptr, 0) == 1;
  co_return co_await Finish(sent, deadline);
}

// PQsendQuery takes several statements in one string, which the parameter form in Run does not.
// Their results are dropped, but the first failure is thrown.
asio::awaitable<void> AsyncPostgresConnection::ExecuteScript(std::string sql, Deadline deadline) {
  co_await Finish(PQsendQuery(_connection.get(), sql.c_str()) == 1, deadline);
}

asio::awaitable<void> AsyncPostgresConnection::Await(bool forWriting, Deadline deadline) {
  // libpq may change its socket while it connects; the context watches a copy of the current one.
  const int socket = PQsocket(_connection.get());
  // A new copy is made only when libpq's socket number has changed or none is watched yet.
  if (socket != _watched || !_socket) {
    _socket.reset();
    const int copy = ::dup(socket);
    if (copy < 0) GiveUp(PostgresFailure::Lost, "cannot watch the database connection");
    _socket.emplace(_context, copy);
    _watched = socket;
  }
  bool late = false;
  _deadline.expires_at(deadline);
  // At the deadline the timer cancels the socket wait, which resumes the coroutine below with
  // `late` set.
  _deadline.async_wait([this, &late](boost::system::error_code cancelled) {
    if (cancelled) return;
    late = true;
    boost::system::error_code ignored;
    _socket->cancel(ignored);
  });
  boost::system::error_code error;
  co_await _socket->async_wait(
      forWriting ? asio::posix::stream_descriptor::wait_write : asio::posix::stream_descriptor::wait_read,
      asio::redirect_error(asio::use_awaitable, error));
  _deadline.cancel();
  if (late) GiveUp(PostgresFailure::Late, "the database did not answer in time");
  if (error) GiveUp(PostgresFailure::Lost, "cannot wait for the database: " + error.message());
}

asio::awaitable<PostgresResult> AsyncPostgresConnection::Finish(bool sent, Deadline deadline) {
  PGconn* connection = _connection.get();
  const auto connectionLost = [&] {
    GiveUp(PostgresFailure::Lost, "lost the database connection: " + ConnectionMessage(connection));
  };
  if (!sent) connectionLost();
  for (int flushed; (flushed = PQflush(connection)) != 0;) {
    if (flushed < 0) connectionLost();
    co_await Await(true, deadline);
  }
  Answers answers;
  for (;;) {
    // PQgetResult would block while libpq is busy, so input is awaited and consumed until a whole
    // result is there.
    while (PQisBusy(connection)) {
      co_await Await(false, deadline);
      if (!PQconsumeInput(connection)) connectionLost();
    }
    PGresult* raw = PQgetResult(connection);
    if (!raw) break;
    answers.Add(raw);
  }
  // Sets `_broken` if the connection went down with the failure; after a merely refused statement
  // it stays usable.
  co_return answers.Take(connection, _broken);
}

// Frees the connection at once, so nothing may use it afterwards; Broken is what tells the pool to
// connect anew.
void AsyncPostgresConnection::GiveUp(PostgresFailure failure, const std::string& message) {
  _broken = true;
  _socket.reset();
  _connection.reset();
  throw GivenUp(failure, message);
}

// Blocks the calling thread until the work is done and rethrows what it threw. `work` must outlive
// the run, because a lambda coroutine reads its captures from the lambda object.
void RunToEnd(asio::io_context& context, const std::function<asio::awaitable<void>()>& work) {
  std::exception_ptr failure;
  asio::co_spawn(context, work(), [&failure](std::exception_ptr thrown) { failure = thrown; });
  // A context whose `run` has returned stays stopped, so without this the second statement would
  // never start.
  context.restart();
  context.run();
  if (failure) std::rethrow_exception(failure);
}

PostgresConnection::PostgresConnection(const std::string& conninfo, Deadline deadline)
    : _connection(_context, conninfo, SessionSettings{}) {
  RunToEnd(_context, [&]() -> asio::awaitable<void> { co_await _connection.Connect(deadline); });
}

PostgresResult PostgresConnection::Execute(const std::string& sql,
                                           const std::vector<std::optional<std::string>>& parameters,
                                           Deadline deadline) {
  std::optional<PostgresResult> result;
  RunToEnd(_context,
           [&]() -> asio::awaitable<void> { result.emplace(co_await _connection.Run(sql, parameters, deadline)); });
  // Filled by now, since RunToEnd throws if the coroutine failed.
  return std::move(*result);
}

void PostgresConnection::ExecuteScript(const std::string& sql, Deadline deadline) {
  RunToEnd(_context, [&]() -> asio::awaitable<void> { co_await _connection.ExecuteScript(sql, deadline); });
}

AsyncPostgresPool::AsyncPostgresPool(asio::io_context& context, std::string conninfo, int size,
                                     SessionSettings settings)
    : _context(context), _conninfo(std::move(conninfo)), _settings(settings) {
  _idle.resize(static_cast<std::size_t>(size));
}

asio::awaitable<std::unique_ptr<AsyncPostgresConnection>> AsyncPostgresPool::Connect(Deadline deadline) {
  auto connection = std::make_unique<AsyncPostgresConnection>(_context, _conninfo, _settings);
  co_await connection->Connect(deadline);
  co_return connection;
}

asio::awaitable<AsyncPostgresPool::Lease> AsyncPostgresPool::Acquire(Deadline deadline) {
  std::unique_ptr<AsyncPostgresConnection> connection;
  // Takes the slot returned last. With 4 slots and one request at a time, the same connection
  // serves them all and the other three are never opened.
  if (!_idle.empty() && _waiters.empty()) {
    connection = std::move(_idle.back());
    _idle.pop_back();
  } else {
    Waiter waiter(_context);
    waiter.wake.expires_at(deadline);
    // The queue holds the address of a local in this coroutine, so it must be taken out before the
    // coroutine ends: by Return on a hand-over, or by the erase below.
    _waiters.push_back(&waiter);
    boost::system::error_code woken;
    co_await waiter.wake.async_wait(asio::redirect_error(asio::use_awaitable, woken));
    if (!waiter.handed) {
      std::erase(_waiters, &waiter);
      throw GivenUp(PostgresFailure::Late, "no database connection came free in time");
    }
    connection = std::move(waiter.connection);
  }
  Lease lease(*this, std::move(connection));
  // An empty slot or a broken connection is replaced under the same deadline that covered the
  // wait.
  if (!lease.operator->() || lease->Broken()) co_await lease.Reconnect(deadline);
  co_return lease;
}

asio::awaitable<void> AsyncPostgresPool::Lease::Reconnect(Deadline deadline) {
  // The old connection is closed first, so a slot never holds two on the server; if connecting
  // fails, the lease is left empty.
  _connection.reset();
  _connection = co_await _pool->Connect(deadline);
}

void AsyncPostgresPool::Return(std::unique_ptr<AsyncPostgresConnection> connection) {
  if (connection && connection->Broken()) connection.reset();
  if (_waiters.empty()) {
    _idle.push_back(std::move(connection));
    return;
  }
  // The longest waiting caller gets the connection directly, without passing through `_idle`, so a
  // newcomer cannot take it first. Cancelling the timer wakes that caller, and `handed` must be
  // set by then.
  Waiter* first = _waiters.front();
  _waiters.pop_front();
  first->connection = std::move(connection);
  first->handed = true;
  first->wake.cancel();
}

}  // namespace Server
