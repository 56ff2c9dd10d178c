#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "services/cloud/HttpTransport.h"
#include "services/pending/Pending.h"

namespace Services {

// One connection to a profile server, used by one thread at a time. Every call gives the server's JSON answer
// or throws std::runtime_error with a clear reason: the server cannot be reached, it timed out, or it refused
// (with the server's own message). The token goes out in the Authorization header and nowhere else.
class RemoteSession {
 public:
  static constexpr int CONNECT_TIMEOUT_MS = 2000;
  // Beyond the game's 5 s watchdog: a server that takes the request and never answers shows the lost-connection
  // screen, as a cloud that never completes would.
  static constexpr int ANSWER_TIMEOUT_MS = 8000;

  // Throws std::invalid_argument for an address that is not "http://" or "https://" with a host, and for plain
  // "http://" to anything but this machine: the token would cross the network in the clear.
  explicit RemoteSession(const std::string& url);
  ~RemoteSession();

  void SetToken(std::string token) { _token = std::move(token); }
  const std::string& Url() const { return _url; }

  Engine::Json Get(const std::string& endpoint);
  Engine::Json Post(const std::string& endpoint, const Engine::Json& body);

  // A refusal that asking again will not change (a 4xx other than 408 and 429), with its HTTP status; the server's
  // other failures are plain runtime errors.
  struct Refusal : LastingFault {
    Refusal(int httpStatus, const std::string& message) : LastingFault(message), status(httpStatus) {}
    int status;
  };

 private:
  Engine::Json Send(const std::string& method, const std::string& endpoint, const std::string& body);

  std::string _url;
  std::string _token;
  std::unique_ptr<HttpTransport> _transport;
};

}  // namespace Services
