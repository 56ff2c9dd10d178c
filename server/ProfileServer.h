#pragma once
// Boost 1.74's awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "server/AccessRules.h"
#include "server/ProfileStore.h"
#include "server/RateLimit.h"
#include "server/http/HttpServer.h"

namespace Server {

struct ServerSettings {
  std::string database;     // libpq connection string
  std::string host = "127.0.0.1";
  int port = 8470;          // 0: any free port
  std::string operatorKey;  // empty: "version" cannot be written over HTTP
  int ioThreads = 4;        // threads serving the connections and their database work
  Http::HttpLimits http;
  StoreSettings store;                       // its `connections` are shared out among the threads
  std::chrono::milliseconds deadline{3000};  // from a request's arrival to its answer, or 503
  int accountsPerMinute = 20;                // account creations per client address
  std::chrono::seconds drainTime{10};        // the longest SIGTERM waits for requests in flight
};

// The HTTP face of the cloud tree. JSON in and out; every POST carries "Content-Type: application/json":
//   POST /v1/accounts                        -> 201 {"userId", "displayName", "token"}
//   GET  /v1/account                         -> {"userId", "displayName", "profile" (null until bound)}
//   POST /v1/read   {"path"}                 -> {"value"}  (null when absent)
//   POST /v1/write  {"path", "value" | "raw" | "serverTimestamp": true} -> {}
//   POST /v1/update {"writes": [write, ...]} -> {}  (paths of one profile, all written or none)
//   GET  /health                             -> {}  while the process serves
//   GET  /ready                              -> {}  while it serves and its database answers, else 503
// Requests other than account creation carry "Authorization: Bearer <token>", or "X-Operator-Key" for the
// operator. A refused or malformed request gets a 4xx with {"error"} and changes nothing; a database that cannot
// serve gets 503 within the deadline; 429 and 503 carry Retry-After. Tokens and keys are never logged.
class ProfileServer {
 public:
  ProfileServer(const ServerSettings& settings, ProfileStore& store);
  ~ProfileServer();
  ProfileServer(const ProfileServer&) = delete;
  ProfileServer& operator=(const ProfileServer&) = delete;

  // Binds the listening socket; gives the port (useful with port 0). Throws when it cannot bind.
  int Bind();
  // Serves until a Stop has drained the server; call after Bind.
  void Serve();
  // Drains: no new connections, requests in flight answered, then Serve returns. Safe from any thread.
  void Stop();
  // Whether Serve has begun taking requests.
  bool IsServing() const;

 private:
  struct Sender : Caller {
    std::optional<Account> account;
  };
  // One request on its way through: who sent it, from where, and when its answer is due.
  struct Call {
    Http::HttpRequest request;
    std::string client;  // the client's address (see Http::ClientAddress)
    Deadline deadline;
    Sender sender;
  };
  struct Endpoint {
    const char* method;
    const char* target;
    bool signedIn;   // needs a token or the operator's key
    bool perClient;  // counted against the account creations of the client's address
    boost::asio::awaitable<Http::HttpResponse> (ProfileServer::*answer)(const Call&);
  };
  static std::span<const Endpoint> Endpoints();

  // On a connection's thread: finds the endpoint and checks what needs no database, then runs it there.
  void Handle(Http::HttpRequest request, Http::Reply reply);
  // Authenticates when needed and runs the endpoint, turning every refusal and failure into its answer.
  boost::asio::awaitable<Http::HttpResponse> Answer(const Endpoint& endpoint, Call call);
  boost::asio::awaitable<Sender> Authenticate(const Http::HttpRequest& request, Deadline deadline);
  // Checks and applies writes of one profile (or one connection probe) in one change.
  boost::asio::awaitable<Http::HttpResponse> Apply(const Call& call, const std::vector<Engine::Json>& writes,
                                                   bool update);

  boost::asio::awaitable<Http::HttpResponse> CreateAccount(const Call& call);
  boost::asio::awaitable<Http::HttpResponse> ShowAccount(const Call& call);
  boost::asio::awaitable<Http::HttpResponse> ReadNode(const Call& call);
  boost::asio::awaitable<Http::HttpResponse> WriteNode(const Call& call);
  boost::asio::awaitable<Http::HttpResponse> Update(const Call& call);
  boost::asio::awaitable<Http::HttpResponse> Health(const Call& call);
  boost::asio::awaitable<Http::HttpResponse> Ready(const Call& call);

  ServerSettings _settings;
  ProfileStore& _store;
  RateLimit _accountCreations;
  Http::HttpServer _http;
  // Each thread's database connections, waited for on its io_context; after _http, so they go before it.
  std::vector<std::unique_ptr<AsyncPostgresPool>> _pools;
};

}  // namespace Server
