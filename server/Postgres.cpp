#include "server/Postgres.h"

#include <poll.h>

#include <cerrno>
#include <cstring>

namespace Server {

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
  if (state == "25006") return "the database is read-only";
  if (state == "53100") return "the database's disk is full";
  if (state == "57014" || state == "55P03") return NOT_IN_TIME;
  if (state.starts_with("08") || state.starts_with("53") || state.starts_with("57P") || state.starts_with("58")) {
    return "the database is unavailable";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PostgresResult::Get(int row, int column) const {
  if (PQgetisnull(_result.get(), row, column)) return std::nullopt;
  return std::string(PQgetvalue(_result.get(), row, column),
                     static_cast<std::size_t>(PQgetlength(_result.get(), row, column)));
}

PostgresConnection::PostgresConnection(const std::string& conninfo, Deadline deadline, const SessionSettings& settings)
    : _connection(nullptr, PQfinish) {
  // Defaults first: the connection string (expanded from "dbname") overrides them.
  std::vector<const char*> keywords{"keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count"};
  std::vector<const char*> values{"1", "10", "5", "3"};
  const std::string options = "-c statement_timeout=" + std::to_string(settings.statementTimeout.count());
  if (settings.statementTimeout.count() > 0) {
    keywords.push_back("options");
    values.push_back(options.c_str());
  }
  keywords.insert(keywords.end(), {"dbname", nullptr});
  values.insert(values.end(), {conninfo.c_str(), nullptr});
  _connection.reset(PQconnectStartParams(keywords.data(), values.data(), 1));
  if (!_connection) throw PostgresError(PostgresFailure::Lost, "out of memory connecting to the database", UNREACHABLE);
  for (PostgresPollingStatusType state = PGRES_POLLING_WRITING; state != PGRES_POLLING_OK;) {
    if (state == PGRES_POLLING_FAILED || PQstatus(_connection.get()) == CONNECTION_BAD) {
      GiveUp(PostgresFailure::Lost, "cannot connect to the database: " + Trimmed(PQerrorMessage(_connection.get())));
    }
    Await(state == PGRES_POLLING_WRITING, deadline);
    state = PQconnectPoll(_connection.get());
  }
  PQsetnonblocking(_connection.get(), 1);
}

PostgresResult PostgresConnection::Execute(const std::string& sql,
                                           const std::vector<std::optional<std::string>>& parameters,
                                           Deadline deadline) {
  std::vector<const char*> values;
  for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
  return Finish(PQsendQueryParams(_connection.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                                  values.data(), nullptr, nullptr, 0) == 1,
                deadline);
}

void PostgresConnection::ExecuteScript(const std::string& sql, Deadline deadline) {
  Finish(PQsendQuery(_connection.get(), sql.c_str()) == 1, deadline);
}

void PostgresConnection::Await(bool forWriting, Deadline deadline) {
  pollfd ready{PQsocket(_connection.get()), static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int waited = ::poll(&ready, 1, deadline == NO_DEADLINE ? -1 : static_cast<int>(std::max<long>(left, 0)));
    if (waited > 0) return;
    if (waited == 0) GiveUp(PostgresFailure::Late, NOT_IN_TIME);
    if (errno != EINTR)
      GiveUp(PostgresFailure::Lost, "cannot wait for the database: " + std::string(std::strerror(errno)));
  }
}

PostgresResult PostgresConnection::Finish(bool sent, Deadline deadline) {
  PGconn* connection = _connection.get();
  const auto connectionLost = [&] {
    GiveUp(PostgresFailure::Lost, "lost the database connection: " + Trimmed(PQerrorMessage(connection)));
  };
  if (!sent) connectionLost();
  for (int flushed; (flushed = PQflush(connection)) != 0;) {
    if (flushed < 0) connectionLost();
    Await(true, deadline);
  }
  // A script gives one result per statement: the first failure, else the last result, is the answer.
  PostgresResult answer(nullptr);
  bool failed = false;
  for (;;) {
    while (PQisBusy(connection)) {
      Await(false, deadline);
      if (!PQconsumeInput(connection)) connectionLost();
    }
    PGresult* raw = PQgetResult(connection);
    if (!raw) break;
    const ExecStatusType status = PQresultStatus(raw);
    const bool failure = status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
    if (failed) {
      PQclear(raw);
    } else {
      answer = PostgresResult(raw);
      failed = failure;
    }
  }
  if (!answer.Raw()) GiveUp(PostgresFailure::Lost, "the database gave no answer");
  if (!failed) return answer;
  const char* field = PQresultErrorField(answer.Raw(), PG_DIAG_SQLSTATE);
  const std::string state = field ? field : "";
  const bool lost = PQstatus(connection) != CONNECTION_OK;
  _broken = lost;
  const std::optional<std::string> outage = lost ? UNREACHABLE : OutageReason(state);
  const PostgresFailure failure = lost     ? PostgresFailure::Lost
                                  : outage ? PostgresFailure::Outage
                                           : PostgresFailure::Refused;
  throw PostgresError(failure,
                      std::string(lost ? "lost the database connection: " : "the database refused a statement: ") +
                          Trimmed(PQresultErrorMessage(answer.Raw())),
                      outage.value_or("internal error"), state);
}

void PostgresConnection::GiveUp(PostgresFailure failure, const std::string& message) {
  _broken = true;
  _connection.reset();
  throw PostgresError(failure, message, failure == PostgresFailure::Late ? NOT_IN_TIME : UNREACHABLE);
}

PostgresPool::PostgresPool(std::string conninfo, int size, SessionSettings settings)
    : _conninfo(std::move(conninfo)), _settings(settings) {
  _idle.resize(static_cast<std::size_t>(size));
}

std::unique_ptr<PostgresConnection> PostgresPool::Connect(Deadline deadline) const {
  return std::make_unique<PostgresConnection>(_conninfo, deadline, _settings);
}

PostgresPool::Lease PostgresPool::Acquire(Deadline deadline) {
  std::unique_ptr<PostgresConnection> connection;
  {
    std::unique_lock lock(_mutex);
    if (!_idle.empty() && _waiters.empty()) {
      connection = std::move(_idle.back());
      _idle.pop_back();
    } else {
      Waiter waiter;
      _waiters.push_back(&waiter);
      if (!waiter.handed.wait_until(lock, deadline, [&] { return waiter.done; })) {
        std::erase(_waiters, &waiter);
        throw PostgresError(PostgresFailure::Late, "no database connection came free in time", NOT_IN_TIME);
      }
      connection = std::move(waiter.connection);
    }
  }
  if (!connection || connection->Broken()) {
    try {
      connection = Connect(deadline);
    } catch (...) {
      Return(nullptr);
      throw;
    }
  }
  return Lease(*this, std::move(connection));
}

void PostgresPool::Lease::Reconnect(Deadline deadline) {
  _connection.reset();
  _connection = _pool.Connect(deadline);
}

void PostgresPool::Return(std::unique_ptr<PostgresConnection> connection) {
  if (connection && connection->Broken()) connection.reset();
  std::lock_guard lock(_mutex);
  if (_waiters.empty()) {
    _idle.push_back(std::move(connection));
    return;
  }
  Waiter* first = _waiters.front();
  _waiters.pop_front();
  first->connection = std::move(connection);
  first->done = true;
  first->handed.notify_one();
}

}  // namespace Server
