#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "services/cloud/HttpTransport.h"

namespace Services {

namespace {

class HttplibTransport final : public HttpTransport {
 public:
  HttplibTransport(const std::string& base, int connectMs, int answerMs) : _client(base) {
    _client.set_connection_timeout(std::chrono::milliseconds(connectMs));
    _client.set_read_timeout(std::chrono::milliseconds(answerMs));
    _client.set_write_timeout(std::chrono::milliseconds(answerMs));
    _client.set_keep_alive(true);
    _client.set_tcp_nodelay(true);
  }

  // When the kept-alive connection turns out to be closed (the server dropped an idle one, or restarted), the
  // request goes once more on a new one. Every request may be repeated: a write sets the same value again.
  HttpAnswer Send(const std::string& method, const std::string& endpoint, const std::string& authorization,
                  const std::string& body) override {
    httplib::Headers headers;
    if (!authorization.empty()) headers.emplace("Authorization", authorization);
    const auto send = [&] {
      return method == "GET" ? _client.Get(endpoint.c_str(), headers)
                             : _client.Post(endpoint.c_str(), headers, body, "application/json");
    };
    httplib::Result result = send();
    if (!result && (result.error() == httplib::Error::Read || result.error() == httplib::Error::Write)) result = send();
    if (!result) throw std::runtime_error(httplib::to_string(result.error()));
    return {result->status, result->body};
  }

 private:
  httplib::Client _client;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& base, int connectMs, int answerMs) {
  return std::make_unique<HttplibTransport>(base, connectMs, answerMs);
}

}  // namespace Services
