#pragma once
#include <memory>
#include <string>

#include "server/ProfileStore.h"

namespace httplib {
class Server;
}

namespace Server {

struct ServerSettings {
  std::string database;     // libpq connection string
  std::string host = "127.0.0.1";
  int port = 8470;          // 0: any free port
  std::string operatorKey;  // empty: "version" cannot be written over HTTP
  int threads = 64;         // requests served at once
  int connections = 16;     // database connections shared by them
  std::size_t maxBodyBytes = 64 * 1024;
};

// The HTTP face of the cloud tree. JSON in and out:
//   POST /v1/accounts                        -> 201 {"userId", "displayName", "token"}
//   GET  /v1/account                         -> {"userId", "displayName"}
//   POST /v1/read  {"path"}                  -> {"value"}  (null when absent)
//   POST /v1/write {"path", "value" | "raw" | "serverTimestamp": true} -> {}
//   POST /v1/update {"writes": [write, ...]} -> {}  (each as /v1/write's body, all within one profile, in one
//                                                    transaction: all of them or none)
// Requests other than account creation carry "Authorization: Bearer <token>", or "X-Operator-Key" for the
// operator. A refused or malformed request gets a 4xx with {"error"} and changes nothing; a database that is
// down gets 503. Tokens and keys are never logged.
class ProfileServer {
 public:
  ProfileServer(const ServerSettings& settings, ProfileStore& store);
  ~ProfileServer();
  ProfileServer(const ProfileServer&) = delete;
  ProfileServer& operator=(const ProfileServer&) = delete;

  // Binds the listening socket; gives the port (useful with port 0). Throws when it cannot bind.
  int Bind();
  // Serves until Stop; call after Bind.
  void Serve();
  // Makes Serve return; safe from any thread.
  void Stop();
  // Whether Serve has begun taking requests (a Stop before that is lost).
  bool IsServing() const;

 private:
  void Route();

  ServerSettings _settings;
  ProfileStore& _store;
  std::unique_ptr<httplib::Server> _http;
};

}  // namespace Server
