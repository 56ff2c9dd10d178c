#include "server/ProfileServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <iostream>
#include <stdexcept>

#include "server/AccessRules.h"
#include "server/Secrets.h"
#include "services/cloud/TreeLeaves.h"
#include "services/cloud/TreePath.h"

namespace Server {

namespace {

using Engine::Json;

// A refusal with its HTTP status; turned into {"error"} by the handler.
struct Refused {
  int status;
  std::string error;
};

void Answer(httplib::Response& response, int status, const Json& body) {
  response.status = status;
  response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

Json Body(const httplib::Request& request) {
  std::string error;
  std::optional<Json> body = Engine::ParseJson(request.body, &error);
  if (!body) throw Refused{400, "the request body is not valid JSON: " + error};
  if (!body->is_object()) throw Refused{400, "the request body must be a JSON object"};
  return *body;
}

std::string PathOf(const Json& body) {
  const auto path = body.find("path");
  if (path == body.end() || !path->is_string()) throw Refused{400, "the request needs a \"path\" text"};
  return path->get<std::string>();
}

// What a write puts at its path: exactly one of "value", "raw" (JSON text) or "serverTimestamp": true.
struct WriteValue {
  Json value;
  bool serverTimestamp = false;
};

WriteValue ValueOf(const Json& body) {
  const int given = int(body.contains("value")) + int(body.contains("raw")) + int(body.contains("serverTimestamp"));
  if (given != 1) throw Refused{400, "a write needs exactly one of \"value\", \"raw\" and \"serverTimestamp\""};
  if (body.contains("value")) return {body["value"]};
  if (body.contains("serverTimestamp")) {
    if (body["serverTimestamp"] != true) throw Refused{400, "\"serverTimestamp\" must be true"};
    return {Json(), true};
  }
  if (!body["raw"].is_string()) throw Refused{400, "\"raw\" must be a text of JSON"};
  std::string error;
  std::optional<Json> parsed = Engine::ParseJson(body["raw"].get<std::string>(), &error);
  if (!parsed) throw Refused{400, "invalid JSON text: " + error};
  return {*parsed};
}

struct Sender : Caller {
  std::string displayName;
};

void Check(const Verdict& verdict) {
  if (verdict.status != 200) throw Refused{verdict.status, verdict.error};
}

void LogLine(const std::string& text) { std::cerr << "valdrenn-server: " << text << std::endl; }

}  // namespace

ProfileServer::ProfileServer(const ServerSettings& settings, ProfileStore& store)
    : _settings(settings), _store(store), _http(std::make_unique<httplib::Server>()) {
  Route();
}

ProfileServer::~ProfileServer() = default;

int ProfileServer::Bind() {
  // The library listens with a backlog of 5, which drops connections when many players arrive at once; listening
  // again on the same socket raises it.
  int listening = -1;
  _http->set_socket_options([&listening](int socket) {
    httplib::default_socket_options(socket);
    listening = socket;
  });
  const int port = _settings.port == 0 ? _http->bind_to_any_port(_settings.host)
                                       : (_http->bind_to_port(_settings.host, _settings.port) ? _settings.port : -1);
  if (port < 0) {
    throw std::runtime_error("cannot listen on " + _settings.host + ":" + std::to_string(_settings.port));
  }
  if (::listen(listening, SOMAXCONN) != 0) throw std::runtime_error("cannot listen with a longer backlog");
  return port;
}

void ProfileServer::Serve() { _http->listen_after_bind(); }

void ProfileServer::Stop() { _http->stop(); }

bool ProfileServer::IsServing() const { return _http->is_running(); }

void ProfileServer::Route() {
  const int threads = _settings.threads;
  _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  _http->set_payload_max_length(_settings.maxBodyBytes);
  _http->set_keep_alive_max_count(1000);
  _http->set_tcp_nodelay(true);
  _http->set_read_timeout(10);
  _http->set_write_timeout(10);
  _http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const std::string reason = response.status == 413   ? "the request body is too large"
                               : response.status == 414 ? "the request line is too long"
                               : response.status == 404 ? "no such endpoint"
                                                        : "the request was refused";
    Answer(response, response.status, Json{{"error", reason}});
  });

  // Runs one endpoint, turning refusals and database failures into their answers.
  const auto endpoint = [this](auto work) {
    return [this, work](const httplib::Request& request, httplib::Response& response) {
      try {
        work(request, response);
      } catch (const Refused& refused) {
        Answer(response, refused.status, Json{{"error", refused.error}});
      } catch (const PostgresError& error) {
        LogLine(error.what());
        Answer(response, error.ConnectionLost() ? 503 : 500,
               Json{{"error", error.ConnectionLost() ? "the database is unavailable" : "internal error"}});
      } catch (const std::exception& error) {
        LogLine(error.what());
        Answer(response, 500, Json{{"error", "internal error"}});
      }
    };
  };
  // Who sent a request: an account by its bearer token, the operator by its key.
  const auto sender = [this](const httplib::Request& request) {
    Sender who;
    const std::string key = request.get_header_value("X-Operator-Key");
    who.isOperator = !key.empty() && !_settings.operatorKey.empty() && SecretsEqual(key, _settings.operatorKey);
    if (!key.empty() && !who.isOperator) throw Refused{401, "the operator's key is wrong"};
    const std::string authorization = request.get_header_value("Authorization");
    constexpr std::string_view BEARER = "Bearer ";
    if (authorization.starts_with(BEARER)) {
      if (std::optional<Account> account = _store.Authenticate(authorization.substr(BEARER.size()))) {
        who.accountId = account->id;
        who.displayName = account->displayName;
      } else {
        throw Refused{401, "the account token is not valid"};
      }
    }
    if (!who.accountId && !who.isOperator) throw Refused{401, "a valid account token is required"};
    return who;
  };

  _http->Post("/v1/accounts", endpoint([this](const httplib::Request&, httplib::Response& response) {
    const NewAccount created = _store.CreateAccount("Anonymous");
    Answer(response, 201,
           Json{{"userId", created.account.id}, {"displayName", created.account.displayName}, {"token", created.token}});
  }));
  _http->Get("/v1/account", endpoint([sender, this](const httplib::Request& request, httplib::Response& response) {
    const Sender who = sender(request);
    if (!who.accountId) throw Refused{403, "the operator has no account"};
    Answer(response, 200, Json{{"userId", *who.accountId}, {"displayName", who.displayName}});
  }));
  _http->Post("/v1/read", endpoint([sender, this](const httplib::Request& request, httplib::Response& response) {
    const Sender who = sender(request);
    const std::string path = PathOf(Body(request));
    const Verdict verdict = Decide(who, Access::Read, path, false);
    Check(verdict);
    std::optional<Json> value = _store.Read(verdict.profile, verdict.owner, path);
    if (!value) throw Refused{403, "profile " + Services::Quoted(verdict.profile) + " belongs to another account"};
    Answer(response, 200, Json{{"value", std::move(*value)}});
  }));
  _http->Post("/v1/write", endpoint([sender, this](const httplib::Request& request, httplib::Response& response) {
    const Sender who = sender(request);
    const Json body = Body(request);
    const std::string path = PathOf(body);
    const WriteValue value = ValueOf(body);
    const Verdict verdict = Decide(who, Access::Write, path, value.value.is_boolean());
    Check(verdict);
    std::vector<Services::TreeLeaf> leaves;
    try {
      leaves = Services::FlattenTree(path, value.value);
    } catch (const std::invalid_argument& error) {
      throw Refused{400, error.what()};
    }
    if (!_store.Write(verdict.profile, verdict.owner, path, leaves, value.serverTimestamp)) {
      throw Refused{403, "profile " + Services::Quoted(verdict.profile) + " belongs to another account"};
    }
    Answer(response, 200, Json::object());
  }));
  _http->Post("/v1/update", endpoint([sender, this](const httplib::Request& request, httplib::Response& response) {
    const Sender who = sender(request);
    const Json body = Body(request);
    const auto writes = body.find("writes");
    if (writes == body.end() || !writes->is_array() || writes->empty()) {
      throw Refused{400, "an update needs a non-empty \"writes\" array"};
    }
    // Every write is checked as /v1/write checks it before anything is written.
    std::optional<Verdict> within;
    std::vector<ProfileStore::Replacement> replacements;
    for (const Json& write : *writes) {
      if (!write.is_object()) throw Refused{400, "each of an update's writes must be a JSON object"};
      const std::string path = PathOf(write);
      const WriteValue value = ValueOf(write);
      const Verdict verdict = Decide(who, Access::Write, path, value.value.is_boolean());
      Check(verdict);
      if (within && verdict.profile != within->profile) {
        throw Refused{400, "an update's paths must all lie within one profile"};
      }
      within = verdict;
      try {
        replacements.push_back({path, Services::FlattenTree(path, value.value), value.serverTimestamp});
      } catch (const std::invalid_argument& error) {
        throw Refused{400, error.what()};
      }
    }
    if (!_store.Update(within->profile, within->owner, replacements)) {
      throw Refused{403, "profile " + Services::Quoted(within->profile) + " belongs to another account"};
    }
    Answer(response, 200, Json::object());
  }));
}

}  // namespace Server
