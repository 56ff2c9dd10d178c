/*
 * Drives libpq from coroutines on an io_context, so that waiting for the database does not block
 * the thread. Connect, Run and ExecuteScript do their waiting in Await, which ends at the
 * deadline; Finish sends a statement out and collects its results. A failure in these waits goes
 * through GiveUp, which marks the connection broken, and the pool replaces broken connections when
 * it leases them. The pool takes no lock, so its calls must not overlap on different threads.
 */
#include "server/AsyncPostgres.h"

#include <unistd.h>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace Server {

namespace asio = boost::asio;

AsyncPostgresConnection::AsyncPostgresConnection(asio::io_context& context, std::string conninfo,
                                                 SessionSettings settings)
    : _context(context),
      _conninfo(std::move(conninfo)),
      _settings(settings),
      _connection(nullptr, PQfinish),
      _deadline(context) {}

AsyncPostgresConnection::~AsyncPostgresConnection() { _socket.reset(); }

asio::awaitable<void> AsyncPostgresConnection::Connect(Deadline deadline) {
  _connection = StartConnecting(_conninfo, _settings);
  // libpq wants the first wait to be for writing, as if PQconnectPoll had just asked for it; after
  // that each poll says what to wait for.
  for (PostgresPollingStatusType state = PGRES_POLLING_WRITING; state != PGRES_POLLING_OK;) {
    if (state == PGRES_POLLING_FAILED || PQstatus(_connection.get()) == CONNECTION_BAD) {
      GiveUp(PostgresFailure::Lost, "cannot connect to the database: " + ConnectionMessage(_connection.get()));
    }
    co_await Await(state == PGRES_POLLING_WRITING, deadline);
    state = PQconnectPoll(_connection.get());
  }
  PQsetnonblocking(_connection.get(), 1);
}

asio::awaitable<PostgresResult> AsyncPostgresConnection::Run(std::string sql,
                                                             std::vector<std::optional<std::string>> parameters,
                                                             Deadline deadline) {
  std::vector<const char*> values;
  // A null pointer stands for SQL NULL. The other pointers refer into `parameters`, which the
  // coroutine holds by value.
  for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
  const bool sent = PQsendQueryParams(_connection.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                                      values.data(), nullptr, nullptr, 0) == 1;
  co_return co_await Finish(sent, deadline);
}

asio::awaitable<void> AsyncPostgresConnection::ExecuteScript(std::string sql, Deadline deadline) {
  co_await Finish(PQsendQuery(_connection.get(), sql.c_str()) == 1, deadline);
}

asio::awaitable<void> AsyncPostgresConnection::Await(bool forWriting, Deadline deadline) {
  // libpq may change its socket while it connects; the context watches a copy of the current one.
  const int socket = PQsocket(_connection.get());
  if (socket != _watched || !_socket) {
    _socket.reset();
    // The descriptor object closes what it owns, and libpq closes its own socket, so each needs a
    // descriptor of its own.
    const int copy = ::dup(socket);
    if (copy < 0) GiveUp(PostgresFailure::Lost, "cannot watch the database connection");
    _socket.emplace(_context, copy);
    _watched = socket;
  }
  bool late = false;
  _deadline.expires_at(deadline);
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
  // Checked before `error`, because the timer's cancel also ends the wait with an error and would
  // look like a lost connection.
  if (late) GiveUp(PostgresFailure::Late, "the database did not answer in time");
  if (error) GiveUp(PostgresFailure::Lost, "cannot wait for the database: " + error.message());
}

asio::awaitable<PostgresResult> AsyncPostgresConnection::Finish(bool sent, Deadline deadline) {
  PGconn* connection = _connection.get();
  const auto connectionLost = [&] {
    GiveUp(PostgresFailure::Lost, "lost the database connection: " + ConnectionMessage(connection));
  };
  if (!sent) connectionLost();
  // In non-blocking mode a send may leave data in libpq's buffer; a result of 1 means some is
  // still waiting.
  for (int flushed; (flushed = PQflush(connection)) != 0;) {
    if (flushed < 0) connectionLost();
    co_await Await(true, deadline);
  }
  Answers answers;
  for (;;) {
    while (PQisBusy(connection)) {
      co_await Await(false, deadline);
      if (!PQconsumeInput(connection)) connectionLost();
    }
    // Read until null: libpq accepts no new statement on the connection before that.
    PGresult* raw = PQgetResult(connection);
    if (!raw) break;
    answers.Add(raw);
  }
  co_return answers.Take(connection, _broken);
}

// Always throws, so callers rely on not going on. The message must be complete beforehand, as
// libpq's error text goes with the connection.
void AsyncPostgresConnection::GiveUp(PostgresFailure failure, const std::string& message) {
  _broken = true;
  _socket.reset();
  _connection.reset();
  throw GivenUp(failure, message);
}

AsyncPostgresPool::AsyncPostgresPool(asio::io_context& context, std::string conninfo, int size,
                                     SessionSettings settings)
    : _context(context), _conninfo(std::move(conninfo)), _settings(settings) {
  // The slots start as null pointers, and Acquire connects one when it is first leased.
  _idle.resize(static_cast<std::size_t>(size));
}

asio::awaitable<std::unique_ptr<AsyncPostgresConnection>> AsyncPostgresPool::Connect(Deadline deadline) {
  auto connection = std::make_unique<AsyncPostgresConnection>(_context, _conninfo, _settings);
  co_await connection->Connect(deadline);
  co_return connection;
}

asio::awaitable<AsyncPostgresPool::Lease> AsyncPostgresPool::Acquire(Deadline deadline) {
  std::unique_ptr<AsyncPostgresConnection> connection;
  if (!_idle.empty() && _waiters.empty()) {
    connection = std::move(_idle.back());
    _idle.pop_back();
  } else {
    Waiter waiter(_context);
    waiter.wake.expires_at(deadline);
    _waiters.push_back(&waiter);
    boost::system::error_code woken;
    co_await waiter.wake.async_wait(asio::redirect_error(asio::use_awaitable, woken));
    // `handed` decides, not the timer's code: a connection handed over just as the deadline passed
    // is still taken.
    if (!waiter.handed) {
      std::erase(_waiters, &waiter);
      throw GivenUp(PostgresFailure::Late, "no database connection came free in time");
    }
    connection = std::move(waiter.connection);
  }
  Lease lease(*this, std::move(connection));
  if (!lease.operator->() || lease->Broken()) co_await lease.Reconnect(deadline);
  co_return lease;
}

asio::awaitable<void> AsyncPostgresPool::Lease::Reconnect(Deadline deadline) {
  _connection.reset();
  _connection = co_await _pool->Connect(deadline);
}

void AsyncPostgresPool::Return(std::unique_ptr<AsyncPostgresConnection> connection) {
  // A broken connection goes back as an empty slot, so the number of slots stays the same.
  if (connection && connection->Broken()) connection.reset();
  if (_waiters.empty()) {
    _idle.push_back(std::move(connection));
    return;
  }
  Waiter* first = _waiters.front();
  _waiters.pop_front();
  first->connection = std::move(connection);
  first->handed = true;
  first->wake.cancel();
}

}  // namespace Server
