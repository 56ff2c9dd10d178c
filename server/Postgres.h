#pragma once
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

// A statement that PostgreSQL refused, or a connection that failed. `ConnectionLost` tells a database that is
// down or restarting (worth a retry, answered 503) from a refused statement (a fault of ours, answered 500).
class PostgresError : public std::runtime_error {
 public:
  PostgresError(const std::string& message, bool connectionLost)
      : std::runtime_error(message), _connectionLost(connectionLost) {}
  bool ConnectionLost() const { return _connectionLost; }

 private:
  bool _connectionLost;
};

// The rows of one statement's answer, as text (NULL reads as nothing).
class PostgresResult {
 public:
  explicit PostgresResult(PGresult* result) : _result(result, PQclear) {}
  int Rows() const { return PQntuples(_result.get()); }
  std::optional<std::string> Get(int row, int column) const;

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> _result;
};

// One connection. Every statement takes its values as parameters, never spliced into the SQL text.
class PostgresConnection {
 public:
  explicit PostgresConnection(const std::string& conninfo);
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  PostgresResult Execute(const std::string& sql, const std::vector<std::optional<std::string>>& parameters);
  // Runs statements that take no values (the schema), several at once.
  void ExecuteScript(const std::string& sql);
  // Whether the connection still works; a broken one is reset (connected again) here.
  bool Healthy();

 private:
  // Takes the answer; throws PostgresError when it reports a failure.
  PostgresResult Checked(PGresult* raw);

  std::unique_ptr<PGconn, void (*)(PGconn*)> _connection;
};

// A fixed number of connections shared by the request threads. A lease waits for a free one, first come first
// served, so no request waits behind ones that came later; a connection that broke (the database restarted)
// connects again when it is next leased.
class PostgresPool {
 public:
  PostgresPool(std::string conninfo, int size);

  class Lease {
   public:
    Lease(PostgresPool& pool, std::unique_ptr<PostgresConnection> connection)
        : _pool(pool), _connection(std::move(connection)) {}
    ~Lease() { _pool.Return(std::move(_connection)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PostgresConnection& operator*() { return *_connection; }
    PostgresConnection* operator->() { return _connection.get(); }

   private:
    PostgresPool& _pool;
    std::unique_ptr<PostgresConnection> _connection;
  };

  // Throws PostgresError (connection lost) when no connection can be made.
  Lease Acquire();

 private:
  void Return(std::unique_ptr<PostgresConnection> connection);

  // A request thread waiting for a connection; Return hands one to the longest waiting.
  struct Waiter {
    std::condition_variable handed;
    bool done = false;
    std::unique_ptr<PostgresConnection> connection;
  };

  std::string _conninfo;
  std::mutex _mutex;
  std::vector<std::unique_ptr<PostgresConnection>> _idle;  // null: a place not yet connected
  std::deque<Waiter*> _waiters;
};

}  // namespace Server
