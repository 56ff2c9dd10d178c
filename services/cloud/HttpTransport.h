#pragma once
#include <memory>
#include <string>

namespace Services {

// What a server answered to one request.
struct HttpAnswer {
  int status = 0;
  std::string body;
};

// Sends requests to one server, one at a time, and gives each answer: natively through cpp-httplib on a kept-alive
// connection (HttplibTransport.cpp), in the browser through the browser's own HTTP client (BrowserHttpTransport.cpp).
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // `method` is "GET" or "POST" (a POST's body is JSON); `authorization`, when not empty, is the Authorization
  // header. Throws std::runtime_error with the reason when no answer came (no connection, a time limit passed).
  virtual HttpAnswer Send(const std::string& method, const std::string& endpoint, const std::string& authorization,
                          const std::string& body) = 0;
};

// This build's transport to `base` ("scheme://host[:port]", without a trailing slash): at most `connectMs` to connect
// and `answerMs` for the answer.
std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& base, int connectMs, int answerMs);

}  // namespace Services
