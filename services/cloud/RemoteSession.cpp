/*
 * Checks a server address once, when the session is made, then turns each Get or Post into one
 * exchange over the transport, and its answer into JSON or an exception. Both pass through Send,
 * which adds the bearer token once one has been set, and then through Answer, which sorts the
 * outcome by HTTP status.
 */
#include "services/cloud/RemoteSession.h"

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
  // An IPv6 host keeps its brackets, since its own colons would otherwise be cut off as a port:
  // "[::1]:8080" gives "[::1]". With no closing bracket, npos + 1 wraps to 0 and the host comes
  // out empty, which the constructor refuses.
  if (rest.starts_with("[")) return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

Engine::Json Answer(const HttpAnswer& answer, const std::string& url) {
  std::string error;
  std::optional<Engine::Json> body = Engine::ParseJson(answer.body, &error);
  if (answer.status >= 200 && answer.status < 300) {
    if (!body) throw std::runtime_error("the cloud server at " + url + " answered with invalid JSON: " + error);
    return *body;
  }
  std::string reason = "status " + std::to_string(answer.status);
  if (body && body->is_object() && body->contains("error") && (*body)["error"].is_string()) {
    reason = (*body)["error"].get<std::string>();
  }
  // 408 (timeout) and 429 (too many requests) may pass, so like a 503 they throw a plain
  // runtime_error. A 404 becomes a Refusal, whose LastingFault base makes Promise::SetFrom record
  // a lasting fault.
  const bool lasting = answer.status >= 400 && answer.status < 500 && answer.status != 408 && answer.status != 429;
  if (!lasting) throw std::runtime_error("the cloud server failed: " + reason);
  throw RemoteSession::Refusal(answer.status, "the cloud server refused: " + reason);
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
  _transport = MakeHttpTransport(base, CONNECT_TIMEOUT_MS, ANSWER_TIMEOUT_MS);
}

RemoteSession::~RemoteSession() = default;

Engine::Json RemoteSession::Send(const std::string& method, const std::string& endpoint, const std::string& body) {
  HttpAnswer answer;
  try {
    answer = _transport->Send(method, endpoint, _token.empty() ? "" : "Bearer " + _token, body);
  } catch (const std::runtime_error& unreachable) {
    throw std::runtime_error("the cloud server at " + _url + " cannot be reached: " + unreachable.what());
  }
  // Kept outside the try: a Refusal is itself a runtime_error, so the catch above would reword it
  // as unreachable and lose its type.
  return Answer(answer, _url);
}

Engine::Json RemoteSession::Get(const std::string& endpoint) { return Send("GET", endpoint, ""); }

Engine::Json RemoteSession::Post(const std::string& endpoint, const Engine::Json& body) {
  return Send("POST", endpoint, body.dump());
}

}  // namespace Services
