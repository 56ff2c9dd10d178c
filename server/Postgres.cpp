/*
 * Wraps libpq so that smart pointers release results and connections and failures arrive as
 * PostgresError, and shares connections among threads. Acquire takes an idle place or queues, then
 * checks the connection and wraps it in a Lease, whose destructor gives it back through Return.
 * _mutex guards both _idle and _waiters.
 */
#include "server/Postgres.h"

namespace Server {

namespace {

std::string ConnectionMessage(PGconn* connection) {
  std::string message = PQerrorMessage(connection);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

}  // namespace

std::optional<std::string> PostgresResult::Get(int row, int column) const {
  // PQgetvalue gives an empty string for NULL, so only this test tells the two apart.
  if (PQgetisnull(_result.get(), row, column)) return std::nullopt;
  return std::string(PQgetvalue(_result.get(), row, column), static_cast<std::size_t>(PQgetlength(_result.get(), row, column)));
}

PostgresConnection::PostgresConnection(const std::string& conninfo)
    : _connection(PQconnectdb(conninfo.c_str()), PQfinish) {
  // PQconnectdb returns null only when memory runs out; a failed connection is still an object,
  // from which the message is read.
  if (!_connection) throw PostgresError("out of memory connecting to the database", true);
  if (PQstatus(_connection.get()) != CONNECTION_OK) {
    throw PostgresError("cannot connect to the database: " + ConnectionMessage(_connection.get()), true);
  }
}

PostgresResult PostgresConnection::Execute(const std::string& sql,
                                           const std::vector<std::optional<std::string>>& parameters) {
  std::vector<const char*> values;
  // The pointers refer into parameters, which outlives the call; a null pointer sends SQL NULL.
  for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
  return Checked(PQexecParams(_connection.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                              values.data(), nullptr, nullptr, 0));
}

void PostgresConnection::ExecuteScript(const std::string& sql) { Checked(PQexec(_connection.get(), sql.c_str())); }

PostgresResult PostgresConnection::Checked(PGresult* raw) {
  // Takes ownership first, so the result is cleared even when the code below throws.
  PostgresResult result(raw);
  const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    const bool lost = PQstatus(_connection.get()) != CONNECTION_OK;
    const std::string message = raw ? PQresultErrorMessage(raw) : ConnectionMessage(_connection.get());
    throw PostgresError(std::string(lost ? "lost the database connection: " : "the database refused a statement: ") +
                            message.substr(0, message.find_last_not_of("\n ") + 1),
                        lost);
  }
  return result;
}

bool PostgresConnection::Healthy() {
  if (PQstatus(_connection.get()) == CONNECTION_OK) return true;
  PQreset(_connection.get());
  return PQstatus(_connection.get()) == CONNECTION_OK;
}

PostgresPool::PostgresPool(std::string conninfo, int size) : _conninfo(std::move(conninfo)) {
  // Fills the pool with null places, so connecting waits until a place is first leased.
  _idle.resize(static_cast<std::size_t>(size));
}

PostgresPool::Lease PostgresPool::Acquire() {
  std::unique_ptr<PostgresConnection> connection;
  {
    std::unique_lock lock(_mutex);
    if (!_idle.empty() && _waiters.empty()) {
      connection = std::move(_idle.back());
      _idle.pop_back();
    } else {
      // The waiter lives on this thread's stack while _waiters points to it, so the wait ends only
      // once Return has removed it and set done.
      Waiter waiter;
      _waiters.push_back(&waiter);
      waiter.handed.wait(lock, [&] { return waiter.done; });
      connection = std::move(waiter.connection);
    }
  }
  try {
    // Done outside the lock, so a slow connect does not hold up other threads.
    if (!connection || !connection->Healthy()) connection = std::make_unique<PostgresConnection>(_conninfo);
  } catch (...) {
    // Gives the place back empty; otherwise a pool of 4 would be down to 3 after one failed
    // connect.
    Return(nullptr);
    throw;
  }
  return Lease(*this, std::move(connection));
}

void PostgresPool::Return(std::unique_ptr<PostgresConnection> connection) {
  std::lock_guard lock(_mutex);
  if (_waiters.empty()) {
    _idle.push_back(std::move(connection));
    return;
  }
  Waiter* first = _waiters.front();
  _waiters.pop_front();
  first->connection = std::move(connection);
  first->done = true;
  // Notified under the lock, because the waiting thread may destroy its Waiter as soon as it can
  // see done.
  first->handed.notify_one();
}

}  // namespace Server
