#pragma once
#include <chrono>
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

using PGconnHandle = std::unique_ptr<PGconn, void (*)(PGconn*)>;

// A failure that never reached the database (a lost, unmade or late connection), as its client is told it.
PostgresError GivenUp(PostgresFailure failure, const std::string& message);
// libpq's last message about the connection, without its line end.
std::string ConnectionMessage(PGconn* connection);

// Begins connecting without waiting (PQconnectPoll goes on). Defaults first, which the connection string (expanded
// from "dbname") overrides: TCP keepalives, and the statement timeout of `settings`.
PGconnHandle StartConnecting(const std::string& conninfo, const SessionSettings& settings);

// The results of one statement, or of a script's statements, as they come: the first failure, else the last
// result, is the answer.
class Answers {
 public:
  void Add(PGresult* raw);
  // The answer; throws PostgresError for a failure, setting `lost` when the connection went with it.
  PostgresResult Take(PGconn* connection, bool& lost);

 private:
  PostgresResult _answer{nullptr};
  bool _failed = false;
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

  PGconnHandle _connection;
  bool _broken = false;
};

}  // namespace Server
