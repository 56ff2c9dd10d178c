#include "services/cloud/RemoteSession.h"

#include <httplib.h>

#include <stdexcept>

namespace Services {

namespace {

bool IsThisMachine(const std::string& host) {
  return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

// The host of "scheme://host[:port][/]", or "" when there is none.
std::string HostOf(const std::string& url, std::size_t afterScheme) {
  std::string rest = url.substr(afterScheme);
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.starts_with("[")) return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

Engine::Json Answer(const httplib::Result& result, const std::string& url) {
  if (!result) {
    throw std::runtime_error("the cloud server at " + url + " cannot be reached: " + httplib::to_string(result.error()));
  }
  std::string error;
  std::optional<Engine::Json> body = Engine::ParseJson(result->body, &error);
  if (result->status >= 200 && result->status < 300) {
    if (!body) throw std::runtime_error("the cloud server at " + url + " answered with invalid JSON: " + error);
    return *body;
  }
  std::string reason = "status " + std::to_string(result->status);
  if (body && body->is_object() && body->contains("error") && (*body)["error"].is_string()) {
    reason = (*body)["error"].get<std::string>();
  }
  const bool lasting = result->status >= 400 && result->status < 500 && result->status != 408 && result->status != 429;
  if (!lasting) throw std::runtime_error("the cloud server failed: " + reason);
  throw RemoteSession::Refusal(result->status, "the cloud server refused: " + reason);
}

}  // namespace

RemoteSession::RemoteSession(const std::string& url) : _url(url) {
  const bool secure = url.starts_with("https://");
  if (!secure && !url.starts_with("http://")) {
    throw std::invalid_argument("the cloud server address must start with http:// or https://: " + url);
  }
  const std::string host = HostOf(url, secure ? 8 : 7);
  if (host.empty()) throw std::invalid_argument("the cloud server address names no host: " + url);
  if (!secure && !IsThisMachine(host)) {
    throw std::invalid_argument("a cloud server on another machine must be reached by https://: " + url);
  }
  std::string base = url;
  if (base.back() == '/') base.pop_back();
  _client = std::make_unique<httplib::Client>(base);
  _client->set_connection_timeout(std::chrono::milliseconds(CONNECT_TIMEOUT_MS));
  _client->set_read_timeout(std::chrono::milliseconds(ANSWER_TIMEOUT_MS));
  _client->set_write_timeout(std::chrono::milliseconds(ANSWER_TIMEOUT_MS));
  _client->set_keep_alive(true);
  _client->set_tcp_nodelay(true);
}

RemoteSession::~RemoteSession() = default;

// Sends a request; when the kept-alive connection turns out to be closed (the server dropped an idle one, or
// restarted), sends it once more on a new one. Every request may be repeated: a write sets the same value again.
namespace {

template <class Send>
Engine::Json Sent(Send send, const std::string& url) {
  httplib::Result result = send();
  if (!result && (result.error() == httplib::Error::Read || result.error() == httplib::Error::Write)) result = send();
  return Answer(result, url);
}

}  // namespace

Engine::Json RemoteSession::Get(const std::string& endpoint) {
  httplib::Headers headers;
  if (!_token.empty()) headers.emplace("Authorization", "Bearer " + _token);
  return Sent([&] { return _client->Get(endpoint.c_str(), headers); }, _url);
}

Engine::Json RemoteSession::Post(const std::string& endpoint, const Engine::Json& body) {
  httplib::Headers headers;
  if (!_token.empty()) headers.emplace("Authorization", "Bearer " + _token);
  const std::string text = body.dump();
  return Sent([&] { return _client->Post(endpoint.c_str(), headers, text, "application/json"); }, _url);
}

}  // namespace Services
