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

PostgresError GivenUp(PostgresFailure failure, const std::string& message) {
  return PostgresError(failure, message, failure == PostgresFailure::Late ? NOT_IN_TIME : UNREACHABLE);
}

std::string ConnectionMessage(PGconn* connection) { return Trimmed(PQerrorMessage(connection)); }

std::optional<std::string> PostgresResult::Get(int row, int column) const {
  if (PQgetisnull(_result.get(), row, column)) return std::nullopt;
  return std::string(PQgetvalue(_result.get(), row, column),
                     static_cast<std::size_t>(PQgetlength(_result.get(), row, column)));
}

PGconnHandle StartConnecting(const std::string& conninfo, const SessionSettings& settings) {
  std::vector<const char*> keywords{"keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count"};
  std::vector<const char*> values{"1", "10", "5", "3"};
  const std::string options = "-c statement_timeout=" + std::to_string(settings.statementTimeout.count());
  if (settings.statementTimeout.count() > 0) {
    keywords.push_back("options");
    values.push_back(options.c_str());
  }
  keywords.insert(keywords.end(), {"dbname", nullptr});
  values.insert(values.end(), {conninfo.c_str(), nullptr});
  PGconnHandle connection(PQconnectStartParams(keywords.data(), values.data(), 1), PQfinish);
  if (!connection) throw PostgresError(PostgresFailure::Lost, "out of memory connecting to the database", UNREACHABLE);
  return connection;
}

void Answers::Add(PGresult* raw) {
  const ExecStatusType status = PQresultStatus(raw);
  const bool failure = status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
  if (_failed) {
    PQclear(raw);
    return;
  }
  _answer = PostgresResult(raw);
  _failed = failure;
}

PostgresResult Answers::Take(PGconn* connection, bool& lost) {
  if (!_answer.Raw()) {
    lost = true;
    throw GivenUp(PostgresFailure::Lost, "the database gave no answer");
  }
  if (!_failed) return std::move(_answer);
  const char* field = PQresultErrorField(_answer.Raw(), PG_DIAG_SQLSTATE);
  const std::string state = field ? field : "";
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

PostgresConnection::PostgresConnection(const std::string& conninfo, Deadline deadline, const SessionSettings& settings)
    : _connection(StartConnecting(conninfo, settings)) {
  for (PostgresPollingStatusType state = PGRES_POLLING_WRITING; state != PGRES_POLLING_OK;) {
    if (state == PGRES_POLLING_FAILED || PQstatus(_connection.get()) == CONNECTION_BAD) {
      GiveUp(PostgresFailure::Lost, "cannot connect to the database: " + ConnectionMessage(_connection.get()));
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
    GiveUp(PostgresFailure::Lost, "lost the database connection: " + ConnectionMessage(connection));
  };
  if (!sent) connectionLost();
  for (int flushed; (flushed = PQflush(connection)) != 0;) {
    if (flushed < 0) connectionLost();
    Await(true, deadline);
  }
  Answers answers;
  for (;;) {
    while (PQisBusy(connection)) {
      Await(false, deadline);
      if (!PQconsumeInput(connection)) connectionLost();
    }
    PGresult* raw = PQgetResult(connection);
    if (!raw) break;
    answers.Add(raw);
  }
  return answers.Take(connection, _broken);
}

void PostgresConnection::GiveUp(PostgresFailure failure, const std::string& message) {
  _broken = true;
  _connection.reset();
  throw GivenUp(failure, message);
}

}  // namespace Server
