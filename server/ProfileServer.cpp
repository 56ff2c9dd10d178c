/*
 * Takes each HTTP request to the ProfileStore and turns the outcome into a JSON answer. Handle
 * looks the request up in the endpoint table and settles what needs no database, then starts
 * Answer on the io_context of the connection's thread. Answer authenticates the sender and runs
 * the endpoint's method; these refuse by throwing, and Answer maps each exception to a status.
 * Every thread has its own connection pool, which the store finds through a pointer set when the
 * thread starts, so the pools are made in the constructor, before Bind and Serve.
 */
#include "server/ProfileServer.h"

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <cctype>

#include "server/Requests.h"
#include "server/Secrets.h"
#include "server/ServerLog.h"
#include "server/http/ClientAddress.h"
#include "services/cloud/TreeLeaves.h"
#include "services/cloud/TreePath.h"

namespace Server {

namespace {

using Engine::Json;
using Http::HttpResponse;

HttpResponse Answered(int status, const Json& body, int retryAfterSeconds = 0) {
  // With `replace`, bytes that are not valid UTF-8 come out as U+FFFD; the default handler would
  // throw in the middle of answering.
  return HttpResponse{status, body.dump(-1, ' ', false, Json::error_handler_t::replace), retryAfterSeconds};
}

HttpResponse ErrorAnswer(int status, const std::string& error, int retryAfterSeconds = 0) {
  return Answered(status, Json{{"error", error}}, retryAfterSeconds);
}

// Lets a 200 verdict pass and throws any other as Refused, which Answer turns into the reply, so
// the code after a Check runs for allowed requests only.
void Check(const Verdict& verdict) {
  if (verdict.status != 200) throw Refused{verdict.status, verdict.error};
}

// "application/json" in any case, with any parameters ("; charset=utf-8").
bool IsJson(std::string_view contentType) {
  // Without a ';' find gives npos and substr takes the whole text. "application/json ;
  // charset=utf-8" is cut to "application/json " and then trimmed.
  std::string_view type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
  constexpr std::string_view JSON = "application/json";
  // Given both ends, std::equal compares the lengths too, so "application/jsonp" does not match.
  // Only the left side is lowered: JSON must stay in lower case.
  return std::equal(type.begin(), type.end(), JSON.begin(), JSON.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// One row per endpoint: method, target, signedIn, perClient and the method that answers. The array
// is static because Answer keeps a reference to its row after Handle has returned.
std::span<const ProfileServer::Endpoint> ProfileServer::Endpoints() {
  static const Endpoint ENDPOINTS[] = {
      {"POST", "/v1/accounts", false, true, &ProfileServer::CreateAccount},
      {"GET", "/v1/account", true, false, &ProfileServer::ShowAccount},
      {"POST", "/v1/read", true, false, &ProfileServer::ReadNode},
      {"POST", "/v1/write", true, false, &ProfileServer::WriteNode},
      {"POST", "/v1/update", true, false, &ProfileServer::Update},
      {"GET", "/health", false, false, &ProfileServer::Health},
      {"GET", "/ready", false, false, &ProfileServer::Ready},
  };
  return ENDPOINTS;
}

// The thread hook looks its pool up by thread number when it is called, and `at` throws if there
// is none yet, so all pools must be added before the threads start.
ProfileServer::ProfileServer(const ServerSettings& settings, ProfileStore& store)
    : _settings(settings),
      _store(store),
      _accountCreations(settings.accountsPerMinute),
      _http(
          settings.http, [this](Http::HttpRequest request, Http::Reply reply) { Handle(std::move(request), reply); },
          settings.ioThreads,
          [this](int thread) { ProfileStore::UseOnThisThread(_pools.at(static_cast<std::size_t>(thread)).get()); }) {
  // The connections shared out among the threads, each with one at least.
  const int threads = _http.Threads(), connections = std::max(settings.store.connections, threads);
  for (int thread = 0; thread < threads; ++thread) {
    // The first `connections % threads` pools take one more: 10 connections on 4 threads give 3,
    // 3, 2, 2. With 2 connections on 4 threads, max raises the total to 4, one each.
    _pools.push_back(_store.NewPool(_http.Context(thread), connections / threads + (thread < connections % threads)));
  }
}

ProfileServer::~ProfileServer() = default;

int ProfileServer::Bind() { return _http.Bind(_settings.host, _settings.port); }

void ProfileServer::Serve() {
  _http.Run();
  ProfileStore::UseOnThisThread(nullptr);  // this thread served too; its pool goes with the server
}

void ProfileServer::Stop() { _http.Drain(_settings.drainTime); }

bool ProfileServer::IsServing() const { return _http.IsServing(); }

void ProfileServer::Handle(Http::HttpRequest request, Http::Reply reply) {
  // The query string plays no part in the match: "/v1/read?x=1" finds "/v1/read". The view points
  // into request.target, so it must not be used once the request has been moved into the call.
  const std::string_view target = std::string_view(request.target).substr(0, request.target.find('?'));
  const Endpoint* endpoint = nullptr;
  bool known = false;
  for (const Endpoint& each : Endpoints()) {
    if (target != each.target) continue;
    // Remembers that the path exists even if the method does not fit: GET /v1/read ends as 405, an
    // unknown path as 404.
    known = true;
    if (request.method == each.method) endpoint = &each;
  }
  if (!endpoint)
    return reply(ErrorAnswer(known ? 405 : 404, known ? "that method is not served here" : "no such endpoint"));
  if (request.method == "POST" && !IsJson(request.Header("content-type"))) {
    return reply(ErrorAnswer(415, "a request body must be sent as \"Content-Type: application/json\""));
  }
  Call call{std::move(request), "", {}, {}};
  call.client =
      Http::ClientAddress(call.request.peer, call.request.Headers("x-forwarded-for"), _settings.http.trustedProxies);
  // Counted from the request's arrival, not from now: with the default 3000 ms, a request that
  // took 500 ms to get here has 2500 ms left for all its database work.
  call.deadline = call.request.received + _settings.deadline;
  if (endpoint->perClient) {
    // A refusal carries the seconds to wait, sent as Retry-After. It comes before the coroutine
    // starts, so a client over its limit costs no database work.
    if (const std::optional<int> wait = _accountCreations.Refusal(Http::ClientKey(call.client))) {
      return reply(ErrorAnswer(429, "too many new accounts from your address; try again later", *wait));
    }
  }
  // The call is moved into the coroutine's own frame, since Handle returns while the coroutine may
  // still be waiting for the database.
  boost::asio::co_spawn(_http.Context(call.request.thread), Answer(*endpoint, std::move(call)),
                        [reply](std::exception_ptr failure, HttpResponse response) {
                          // `failure` is set only for what Answer lets through, such as a thrown
                          // object that is not a std::exception; the client still gets an answer
                          // then.
                          reply(failure ? ErrorAnswer(500, "internal error") : std::move(response));
                        });
}

boost::asio::awaitable<HttpResponse> ProfileServer::Answer(const Endpoint& endpoint, Call call) {
  try {
    if (endpoint.signedIn) call.sender = co_await Authenticate(call.request, call.deadline);
    co_return co_await (this->*endpoint.answer)(call);
  } catch (const Refused& refused) {
    co_return ErrorAnswer(refused.status, refused.error);
  } catch (const StoreRefusal& refusal) {
    // PostgresError derives from std::exception, so its handler must stand before the general one,
    // or outages would be answered 500 instead of 503.
    co_return ErrorAnswer(refusal.status, refusal.what());
  } catch (const PostgresError& error) {
    // Not logged here, because WithConnection has already reported the failure to _outages. The
    // client is told the short reason and to retry after 1 second; a refused statement is logged
    // in full instead.
    if (error.Unavailable()) co_return ErrorAnswer(503, error.Reason(), 1);
    ServerLog(error.what());
    co_return ErrorAnswer(500, "internal error");
  } catch (const std::exception& error) {
    ServerLog(error.what());
    co_return ErrorAnswer(500, "internal error");
  }
}

// Who sent a request: an account by its bearer token, the operator by its key. A wrong key or token is refused
// even when the other is right.
boost::asio::awaitable<ProfileServer::Sender> ProfileServer::Authenticate(const Http::HttpRequest& request,
                                                                          Deadline deadline) {
  Sender who;
  const std::string_view key = request.Header("x-operator-key");
  // An empty header counts as not sent. When no operator key is configured nothing matches, so
  // whatever key is sent gets 401.
  who.isOperator = !key.empty() && !_settings.operatorKey.empty() && SecretsEqual(key, _settings.operatorKey);
  if (!key.empty() && !who.isOperator) throw Refused{401, "the operator's key is wrong"};
  constexpr std::string_view BEARER = "Bearer ";
  // Any other scheme, "bearer" in lower case included, counts as no token: the request then passes
  // only with the operator's key.
  if (const std::string_view authorization = request.Header("authorization"); authorization.starts_with(BEARER)) {
    const std::string token(authorization.substr(BEARER.size()));
    who.account = co_await _store.Authenticate(token, deadline);
    if (!who.account) throw Refused{401, "the account token is not valid"};
    who.accountId = who.account->id;
  }
  if (!who.accountId && !who.isOperator) throw Refused{401, "a valid account token is required"};
  co_return who;
}

boost::asio::awaitable<HttpResponse> ProfileServer::Apply(const Call& call, const std::vector<Json>& writes,
                                                          bool update) {
  // Every write is checked and flattened before the store is called, so a refusal of the last one
  // leaves nothing written. Needs at least one write, as `first` is read after the loop.
  std::vector<PathWrite> change;
  std::optional<Verdict> first;
  for (const Json& write : writes) {
    const std::string path = PathOf(write);
    const WriteValue value = ValueOf(write);
    const Verdict verdict = Decide(call.sender, Access::Write, path, value.value.is_boolean());
    Check(verdict);
    // A connection probe may only come alone through /v1/write, and all paths must share the first
    // one's profile: writes to "a" and then "b" end here with 400.
    if ((update && verdict.probe) || (first && verdict.profile != first->profile)) {
      throw Refused{400, "an update writes below one profile only"};
    }
    if (!first) first = verdict;
    try {
      change.push_back(PathWrite{path, Services::FlattenTree(path, value.value), value.serverTimestamp});
    } catch (const std::invalid_argument& error) {
      // Bad input from the client, so 400 with the reason; left alone, the exception would reach
      // Answer's general handler and become a 500.
      throw Refused{400, error.what()};
    }
  }
  if (first->probe) {
    // The slot is the digit that ends the path: a path ending in '3' gives slot 3.
    co_await _store.CheckConnection(*call.sender.accountId, change.front().path.back() - '0', call.deadline);
  } else {
    // A verdict without an owner passes null, and Write then skips its check of the account's own
    // profile. Otherwise the pointer leads into the call, which lives in Answer's frame until the
    // write is done.
    co_await _store.Write(first->profile, first->owner ? &*call.sender.account : nullptr, change, call.deadline);
  }
  co_return Answered(200, Json::object());
}

boost::asio::awaitable<HttpResponse> ProfileServer::CreateAccount(const Call& call) {
  // The token leaves the server in this answer only; the accounts table receives just its hash.
  const NewAccount created = co_await _store.CreateAccount("Anonymous", call.deadline);
  co_return Answered(
      201,
      Json{{"userId", created.account.id}, {"displayName", created.account.displayName}, {"token", created.token}});
}

boost::asio::awaitable<HttpResponse> ProfileServer::ShowAccount(const Call& call) {
  // The operator's key satisfies signedIn without any account, so the account has to be checked
  // before it is used.
  if (!call.sender.account) throw Refused{403, "the operator has no account"};
  const Account& account = *call.sender.account;
  co_return Answered(200, Json{{"userId", account.id},
                               {"displayName", account.displayName},
                               {"profile", account.profile ? Json(*account.profile) : Json()}});
}

boost::asio::awaitable<HttpResponse> ProfileServer::ReadNode(const Call& call) {
  const std::string path = PathOf(BodyOf(call.request.body));
  const Verdict verdict = Decide(call.sender, Access::Read, path, false);
  Check(verdict);
  // Decide has judged the sender and the path; who owns the profile is known only to the database,
  // so Read compares the owner and gives nothing when it is another account.
  std::optional<Json> value = co_await _store.Read(verdict.profile, verdict.owner, path, call.deadline);
  if (!value) throw Refused{403, "profile " + Services::Quoted(verdict.profile) + " belongs to another account"};
  co_return Answered(200, Json{{"value", std::move(*value)}});
}

boost::asio::awaitable<HttpResponse> ProfileServer::WriteNode(const Call& call) {
  // Apply takes the writes by reference, so the vector is a local that lives until the awaited
  // call ends.
  const std::vector<Json> write{BodyOf(call.request.body)};
  co_return co_await Apply(call, write, false);
}

boost::asio::awaitable<HttpResponse> ProfileServer::Update(const Call& call) {
  const std::vector<Json> writes = WritesOf(BodyOf(call.request.body));
  co_return co_await Apply(call, writes, true);
}

boost::asio::awaitable<HttpResponse> ProfileServer::Health(const Call&) { co_return Answered(200, Json::object()); }

// Unlike Health, which touches no database, this fails when the database does: Ping throws and
// Answer makes it a 503.
boost::asio::awaitable<HttpResponse> ProfileServer::Ready(const Call& call) {
  co_await _store.Ping(call.deadline);
  co_return Answered(200, Json::object());
}

}  // namespace Server
