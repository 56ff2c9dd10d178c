#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace Server::Http {

// What every connection and request may take. A request beyond a limit gets a clear answer and its connection is
// closed: headers too large or too many 431, a body too large (however it is sent) 413, headers or body too slow
// 408; a connection beyond the limit of its client 429, beyond the server's 503. Idle kept-alive connections are
// closed silently after `idleTimeout`.
struct HttpLimits {
  std::size_t maxHeaderBytes = 8 * 1024;  // the request line and every header, together
  std::size_t maxHeaderCount = 64;
  std::size_t maxBodyBytes = 64 * 1024;
  std::chrono::milliseconds headerTimeout{5000};  // from a request's first byte to the end of its headers
  std::chrono::milliseconds bodyTimeout{10000};   // from the end of the headers to the end of the body
  std::chrono::milliseconds idleTimeout{30000};   // between the requests of a kept-alive connection
  std::chrono::milliseconds writeTimeout{10000};  // to send an answer
  int maxConnections = 10000;
  int maxConnectionsPerClient = 64;  // by ClientKey; connections from a trusted proxy count only in all
  std::vector<std::string> trustedProxies;
};

// One request as the handler sees it.
struct HttpRequest {
  std::string method;  // "GET", "POST", ...
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in the order sent
  std::string body;
  std::string peer;                                // the address of the connection's other end
  std::chrono::steady_clock::time_point received;  // when the whole request had come
  int thread = 0;                                  // the server's thread that serves it (see HttpServer::Context)

  // The first header of that name (lower case), "" when there is none.
  std::string_view Header(std::string_view name) const;
  // Every header of that name, in order.
  std::vector<std::string_view> Headers(std::string_view name) const;
};

// A JSON answer. `retryAfterSeconds` > 0 adds a Retry-After header (429 and 503).
struct HttpResponse {
  int status = 200;
  std::string body;
  int retryAfterSeconds = 0;
};

// Called once per request, on the server's thread that serves its connection, which it must not hold: its work
// goes on as events of that thread's io_context (or elsewhere) and calls `reply` (from any thread) when done. The
// connection waits for the answer and reads nothing meanwhile.
using Reply = std::function<void(HttpResponse)>;
using Handler = std::function<void(HttpRequest, Reply)>;

struct HttpServerCore;

// An HTTP/1.1 server on Boost.Beast: a few threads serve every connection as events come, so an idle or slow
// socket holds no thread, and every request is bounded by HttpLimits. Each thread runs an io_context of its own
// and serves the connections given to it (in turn) from start to end, so nothing is handed between threads.
class HttpServer {
 public:
  // `onThread(i)` runs on each serving thread before it serves.
  HttpServer(HttpLimits limits, Handler handler, int threads, std::function<void(int)> onThread = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on `host`:`port` (0: a free port) and gives the port; throws when it cannot.
  int Bind(const std::string& host, int port);
  // Serves until a drain has ended; call after Bind.
  void Run();
  // From any thread: stops taking connections, lets requests in flight finish (their connections close after the
  // answer; idle ones close at once), and makes Run return when every connection has gone. After `longest`, every
  // connection still open is closed (work in flight still ends, within its own deadline).
  void Drain(std::chrono::milliseconds longest);
  // Whether Run has begun serving.
  bool IsServing() const;
  int Threads() const;
  // The io_context of serving thread `thread`.
  boost::asio::io_context& Context(int thread);

 private:
  std::unique_ptr<HttpServerCore> _core;
};

}  // namespace Server::Http
