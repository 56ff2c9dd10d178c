/*
 * Runs an HTTP/1.1 server over one io_context per thread. The first context also runs the
 * acceptor, which deals sockets out in turn; the core's Admit counts each one and makes a Session,
 * which goes from AwaitRequest through reading, Dispatch and Send and back until it closes. A
 * session is kept alive by the handlers of its pending operations and by the reply given to the
 * handler, so it ends once none of them is left. Bind comes before Run; after Drain, the end of
 * the last session stops the contexts and lets Run return.
 */
#include "server/http/HttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "server/http/ClientAddress.h"

namespace Server::Http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using ErrorCode = beast::error_code;

namespace {

// After a refusal the rest of the request is read and dropped for a moment before the connection closes: closing
// with unread bytes would reset the connection, and the client might lose the answer.
constexpr std::chrono::milliseconds LINGER_TIME{1000};
constexpr std::size_t LINGER_BYTES = 1 << 20;

// {"error": text}; the texts are the server's own, without quotes or backslashes.
std::string ErrorBody(const std::string& text) { return "{\"error\":\"" + text + "\"}"; }

HttpResponse Error(int status, const std::string& text, int retryAfterSeconds = 0) {
  return HttpResponse{status, ErrorBody(text), retryAfterSeconds};
}

// Open connections, by client and in all.
class ConnectionCounts {
 public:
  enum class Verdict { Admitted, ClientFull, ServerFull };

  // The total is tested first, so a full server refuses trusted peers too. A refusal adds nothing
  // to the counts: Release must be called only for an admitted connection, with the same `client`
  // and `trusted`.
  Verdict Admit(const HttpLimits& limits, const std::string& client, bool trusted) {
    std::lock_guard lock(_mutex);
    if (_total >= limits.maxConnections) return Verdict::ServerFull;
    if (!trusted) {
      int& mine = _byClient[client];
      if (mine >= limits.maxConnectionsPerClient) return Verdict::ClientFull;
      ++mine;
    }
    ++_total;
    return Verdict::Admitted;
  }
  void Release(const std::string& client, bool trusted) {
    std::lock_guard lock(_mutex);
    --_total;
    if (trusted) return;
    // Erasing an entry at zero keeps the map from growing with every client that ever connected.
    if (const auto found = _byClient.find(client); found != _byClient.end() && --found->second == 0) {
      _byClient.erase(found);
    }
  }

 private:
  std::mutex _mutex;
  std::unordered_map<std::string, int> _byClient;
  int _total = 0;
};

// Declared ahead because the core's map names Session, while Session's body needs the complete
// core.
class Session;

}  // namespace

// The view points into this request's `headers` and must not outlive them.
std::string_view HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return value;
  }
  return {};
}

std::vector<std::string_view> HttpRequest::Headers(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const auto& [key, value] : headers) {
    if (key == name) values.emplace_back(value);
  }
  return values;
}

struct HttpServerCore {
  HttpServerCore(HttpLimits httpLimits, Handler requestHandler, int threads, std::function<void(int)> threadStart)
      : limits(std::move(httpLimits)),
        handler(std::move(requestHandler)),
        onThread(std::move(threadStart)),
        contexts(OneEach(threads)) {}

  // An io_context for each thread, each run by that thread alone.
  static std::vector<std::unique_ptr<asio::io_context>> OneEach(int threads) {
    std::vector<std::unique_ptr<asio::io_context>> made;
    // At least one context is made even for 0 threads, as the acceptor and the timers are built on
    // the first. The argument 1 is Asio's hint that a single thread runs it.
    for (int i = 0; i < std::max(1, threads); ++i) made.push_back(std::make_unique<asio::io_context>(1));
    return made;
  }

  void Accept();
  void Admit(tcp::socket socket, int thread);
  void SessionEnded();
  // Every open connection, now; for each, `act` runs on its thread.
  template <class Act>
  void EachSession(Act act);
  void StopAll() {
    for (const auto& context : contexts) context->stop();
  }

  HttpLimits limits;
  Handler handler;
  std::function<void(int)> onThread;
  ConnectionCounts counts;
  std::mutex sessionsMutex;
  // Weak, so that being listed keeps no session alive; the raw pointer as key lets a destructor
  // remove its own entry, when its weak pointer has already expired.
  std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
  std::atomic<bool> serving{false}, draining{false};
  int nextThread = 0;  // the acceptor's thread only
  // Declared after everything the sessions use: destroying them destroys the sessions still waiting in them.
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  // Declared after `contexts`, so that these are built once the first context exists and destroyed
  // before it.
  tcp::acceptor acceptor{*contexts.front()};
  asio::steady_timer retryAccept{*contexts.front()}, drainEnd{*contexts.front()};
};

namespace {

// One connection: reads a request within the limits, hands it to the handler, sends the answer, and waits for the
// next one. Everything it does runs on its thread.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(HttpServerCore& core, tcp::socket socket, int thread, std::string peer, std::string client, bool trusted,
          bool admitted)
      : _core(core),
        _stream(std::move(socket)),
        _thread(thread),
        _peer(std::move(peer)),
        _client(std::move(client)),
        _trusted(trusted),
        _admitted(admitted) {}
  ~Session() {
    // The entry leaves the map before SessionEnded looks whether it is empty, and the lock is
    // released first because SessionEnded takes the same mutex.
    if (_admitted) _core.counts.Release(_client, _trusted);
    {
      std::lock_guard lock(_core.sessionsMutex);
      _core.sessions.erase(this);
    }
    _core.SessionEnded();
  }

  // Serves the connection, or only answers it with `refusal` and closes it.
  void Start(std::optional<HttpResponse> refusal) {
    {
      // Done here and not in the constructor: weak_from_this gives nothing until a shared_ptr owns
      // the session.
      std::lock_guard lock(_core.sessionsMutex);
      _core.sessions.emplace(this, weak_from_this());
    }
    // Start is called on the acceptor's thread; the dispatch moves the work to the session's own,
    // so its fields need no lock.
    asio::dispatch(_stream.get_executor(), [self = shared_from_this(), refusal = std::move(refusal)]() mutable {
      if (refusal) return self->Send(std::move(*refusal), true);
      self->AwaitRequest();
    });
  }

  asio::any_io_executor Executor() { return _stream.get_executor(); }

  // A drain has begun: a connection between requests closes now; one in a request closes after its answer.
  void CloseIfIdle() {
    // The cancelled read ends with an error, on which AwaitRequest's handler closes the
    // connection.
    if (_idle) _stream.cancel();
  }
  // A drain has lasted too long: whatever the connection waits for ends now.
  void Close() {
    ErrorCode ignored;
    _stream.socket().close(ignored);
  }

 private:
  const HttpLimits& Limits() const { return _core.limits; }

  void AwaitRequest() {
    // A parser takes a single message, so each request gets a new one, with its limits set again.
    _parser.emplace();
    _parser->header_limit(static_cast<std::uint32_t>(Limits().maxHeaderBytes));
    _parser->body_limit(static_cast<std::uint64_t>(Limits().maxBodyBytes));
    if (_buffer.size() > 0) return ReadHeader();  // the next request came with the last one
    // Catches a drain that began while the last answer was being sent, when CloseIfIdle found the
    // session busy. One that begins after this test finds `_idle` set, as CloseIfIdle runs on this
    // same thread.
    if (_core.draining) return Close();
    _idle = true;
    // A new connection has the header time to begin its first request; a kept-alive one the idle time.
    _stream.expires_after(_served == 0 ? Limits().headerTimeout : Limits().idleTimeout);
    // The first bytes are read apart from the header so that the header time starts when they come
    // and not during the idle wait. They stay in `_buffer`, where ReadHeader parses them.
    _stream.async_read_some(_buffer.prepare(2048), [self = shared_from_this()](ErrorCode error, std::size_t got) {
      self->_idle = false;
      if (error) return self->Close();
      self->_buffer.commit(got);
      self->ReadHeader();
    });
  }

  // The stream's own time limit closes the socket, which leaves no way to answer: reads of a request are timed
  // by a timer of their own that cancels the read instead.
  void Time(std::chrono::milliseconds limit) {
    _stream.expires_never();
    _late = false;
    _timer.expires_after(limit);
    _timer.async_wait([self = shared_from_this()](ErrorCode cancelled) {
      if (cancelled) return;
      // The cancelled read reports operation_aborted, which alone would look like a closed
      // connection; this flag makes Refuse answer 408.
      self->_late = true;
      ErrorCode ignored;
      self->_stream.socket().cancel(ignored);
    });
  }

  void ReadHeader() {
    Time(Limits().headerTimeout);
    http::async_read_header(_stream, _buffer, *_parser,
                            [self = shared_from_this()](ErrorCode error, std::size_t) { self->HeaderRead(error); });
  }

  void HeaderRead(ErrorCode error) {
    _timer.cancel();
    if (error) return Refuse(error);
    const auto& header = _parser->get();
    // Counts each header line, repeated names included: with a limit of 64, the 65th is refused.
    if (static_cast<std::size_t>(std::distance(header.begin(), header.end())) > Limits().maxHeaderCount) {
      return Send(Error(431, "the request has more than " + std::to_string(Limits().maxHeaderCount) + " headers"),
                  true);
    }
    // Kept in the session because Dispatch moves the message out of the parser before the answer
    // needs them.
    _keepAlive = header.keep_alive();
    _version = header.version();
    // A request without a body is complete with its headers, so there is nothing more to read.
    if (_parser->is_done()) return Dispatch();
    // Such a client may hold its body back until it is told to go on, so reading at once could
    // leave both sides waiting. The handler holds `proceed` because the write uses it until it
    // ends.
    if (beast::iequals(header[http::field::expect], "100-continue")) {
      auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, _version);
      return http::async_write(_stream, *proceed, [self = shared_from_this(), proceed](ErrorCode failed, std::size_t) {
        if (failed) return self->Close();
        self->ReadBody();
      });
    }
    ReadBody();
  }

  void ReadBody() {
    Time(Limits().bodyTimeout);
    http::async_read(_stream, _buffer, *_parser, [self = shared_from_this()](ErrorCode error, std::size_t) {
      self->_timer.cancel();
      if (error) return self->Refuse(error);
      self->Dispatch();
    });
  }

  // Answers a request that could not be read whole, or closes a connection that ended.
  void Refuse(ErrorCode error) {
    // The answers below all close the connection: after a failed read there is no telling where
    // the next request would begin.
    if (error == http::error::header_limit) {
      return Send(
          Error(431, "the request's headers are larger than " + std::to_string(Limits().maxHeaderBytes) + " bytes"),
          true);
    }
    if (error == http::error::body_limit) {
      return Send(Error(413, "the request body is larger than " + std::to_string(Limits().maxBodyBytes) + " bytes"),
                  true);
    }
    // Must come before the test for operation_aborted, which is also what a read cancelled by the
    // timer reports.
    if (_late) return Send(Error(408, "the request did not come in time"), true);
    if (error == http::error::end_of_stream || error == asio::error::eof || error == asio::error::operation_aborted ||
        error == asio::error::connection_reset) {
      return Close();
    }
    Send(Error(400, "the request is not valid HTTP/1.1"), true);
  }

  void Dispatch() {
    _stream.expires_never();
    http::request<http::string_body> message = _parser->release();
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    for (const auto& field : message) {
      std::string name(field.name_string());
      // Lower case because Header and Headers compare names exactly. The cast to unsigned char is
      // needed as tolower is undefined for negative values.
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      request.headers.emplace_back(std::move(name), std::string(field.value()));
    }
    request.body = std::move(message.body());
    request.peer = _peer;
    request.received = std::chrono::steady_clock::now();
    request.thread = _thread;
    // From here on AwaitRequest allows the idle time instead of the header time.
    ++_served;
    // Holds the session, and with it its place in the counts, until the last copy of the reply is
    // gone. It may be called from any thread, and `draining` is read when the answer comes, so a
    // drain begun meanwhile still closes the connection.
    Reply reply = [self = shared_from_this()](HttpResponse response) {
      asio::dispatch(self->_stream.get_executor(), [self, response = std::move(response)]() mutable {
        self->Send(std::move(response), !self->_keepAlive || self->_core.draining);
      });
    };
    // Covers what the handler throws before it returns. It must not throw after calling `reply`,
    // nor call it twice: two writes would then overlap on one stream.
    try {
      _core.handler(std::move(request), reply);
    } catch (const std::exception&) {
      reply(Error(500, "internal error"));
    }
  }

  void Send(HttpResponse response, bool close) {
    auto message =
        std::make_shared<http::response<http::string_body>>(static_cast<http::status>(response.status), _version);
    message->set(http::field::content_type, "application/json");
    message->set(http::field::cache_control, "no-store");
    if (response.retryAfterSeconds > 0)
      message->set(http::field::retry_after, std::to_string(response.retryAfterSeconds));
    message->keep_alive(!close);
    message->body() = std::move(response.body);
    // Sets Content-Length from the body, so it must come after the body is in place.
    message->prepare_payload();
    // Here the stream's own limit fits: it closes the socket, and no other answer is left to send.
    _stream.expires_after(Limits().writeTimeout);
    // The handler holds `message` because the write reads from it until it ends.
    http::async_write(_stream, *message, [self = shared_from_this(), message, close](ErrorCode error, std::size_t) {
      if (error) return self->Close();
      if (close) return self->Linger();
      self->AwaitRequest();
    });
  }

  void Linger() {
    ErrorCode ignored;
    // Ends the sending side, so the client sees the end of the answer while its remaining bytes
    // can still be read.
    _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    // Set once for the whole linger; Discard does not renew it, so a client that keeps sending
    // gets no extra time.
    _stream.expires_after(LINGER_TIME);
    Discard();
  }
  void Discard() {
    _stream.async_read_some(asio::buffer(_dropped), [self = shared_from_this()](ErrorCode error, std::size_t got) {
      self->_lingered += got;
      // Tested after each read of up to 4096 bytes, so slightly more than LINGER_BYTES may be
      // read.
      if (error || self->_lingered > LINGER_BYTES) return self->Close();
      self->Discard();
    });
  }

  HttpServerCore& _core;
  beast::tcp_stream _stream;
  int _thread;
  // On the stream's executor, so its handler runs on the session's thread.
  asio::steady_timer _timer{_stream.get_executor()};
  bool _late = false;  // the timer ended the read
  // Outlives a single request, since a read may bring the start of the next one.
  beast::flat_buffer _buffer;
  std::optional<http::request_parser<http::string_body>> _parser;
  std::string _peer, _client;
  bool _trusted, _admitted;
  bool _idle = false;  // between requests: nothing of the next one has come
  bool _keepAlive = true;
  unsigned _version = 11;
  long _served = 0;
  std::array<char, 4096> _dropped{};
  std::size_t _lingered = 0;
};

}  // namespace

void HttpServerCore::Accept() {
  const int thread = nextThread;
  // The turn passes when an accept starts, so a failed one uses up its turn too. With 3 contexts
  // the order is 0, 1, 2, 0.
  nextThread = (nextThread + 1) % static_cast<int>(contexts.size());
  acceptor.async_accept(*contexts[static_cast<std::size_t>(thread)], [this, thread](ErrorCode error,
                                                                                    tcp::socket socket) {
    // Closing the acceptor ends the pending accept with an error, which without this test would be
    // retried on a closed acceptor.
    if (!acceptor.is_open()) return;  // closed by a drain
    if (error) {
      // Out of file descriptors, most likely: the limits leave room, but wait a moment rather than spin.
      retryAccept.expires_after(std::chrono::milliseconds(100));
      return retryAccept.async_wait([this](ErrorCode stopped) {
        if (!stopped) Accept();
      });
    }
    Admit(std::move(socket), thread);
    Accept();
  });
}

void HttpServerCore::Admit(tcp::socket socket, int thread) {
  ErrorCode error;
  const tcp::endpoint remote = socket.remote_endpoint(error);
  if (error) return;  // gone already
  socket.set_option(tcp::no_delay(true), error);
  std::string peer = CanonicalAddress(remote.address().to_string());
  const bool trusted =
      std::find(limits.trustedProxies.begin(), limits.trustedProxies.end(), peer) != limits.trustedProxies.end();
  // Counted by the connection's own peer: no header has been read yet, so X-Forwarded-For plays no
  // part.
  std::string client = ClientKey(peer);
  const ConnectionCounts::Verdict verdict = counts.Admit(limits, client, trusted);
  std::optional<HttpResponse> refusal;
  if (verdict == ConnectionCounts::Verdict::ClientFull) {
    refusal = Error(
        429, "too many connections from your address (at most " + std::to_string(limits.maxConnectionsPerClient) + ")",
        1);
  } else if (verdict == ConnectionCounts::Verdict::ServerFull) {
    refusal = Error(503, "the server has no room for another connection", 5);
  }
  // A refused connection gets a session too, so that its answer is sent and lingered over without
  // holding up the acceptor. As it is not admitted, its destructor releases no count.
  const auto session = std::make_shared<Session>(*this, std::move(socket), thread, std::move(peer), std::move(client),
                                                 trusted, verdict == ConnectionCounts::Verdict::Admitted);
  session->Start(std::move(refusal));
}

template <class Act>
void HttpServerCore::EachSession(Act act) {
  // Filled under the lock but used and destroyed outside it: dropping the last reference to a
  // session runs its destructor, which takes the same mutex.
  std::vector<std::shared_ptr<Session>> open;
  {
    std::lock_guard lock(sessionsMutex);
    for (const auto& [raw, session] : sessions) {
      if (std::shared_ptr<Session> alive = session.lock()) open.push_back(std::move(alive));
    }
  }
  for (std::shared_ptr<Session>& session : open) {
    asio::dispatch(session->Executor(), [session, act] { act(*session); });
  }
}

void HttpServerCore::SessionEnded() {
  if (!draining) return;
  std::lock_guard lock(sessionsMutex);
  // Stopping the contexts makes each `run()` return, which ends Run.
  if (sessions.empty()) StopAll();
}

HttpServer::HttpServer(HttpLimits limits, Handler handler, int threads, std::function<void(int)> onThread)
    : _core(std::make_unique<HttpServerCore>(std::move(limits), std::move(handler), threads, std::move(onThread))) {}

// Defined here, where HttpServerCore is complete, as unique_ptr needs that to delete it.
HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
  ErrorCode error;
  // Takes a literal address only; a host name such as "localhost" is refused, not looked up.
  const asio::ip::address address = asio::ip::make_address(host, error);
  if (error) throw std::runtime_error("cannot listen on " + host + ": not an address");
  const tcp::endpoint endpoint(address, static_cast<std::uint16_t>(port));
  tcp::acceptor& acceptor = _core->acceptor;
  acceptor.open(endpoint.protocol(), error);
  // Set before the bind, where it takes effect. Each step runs only if those before it succeeded,
  // so the error thrown is the first one.
  if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + error.message());
  // Asked of the socket, because for port 0 the system has chosen the number.
  return acceptor.local_endpoint().port();
}

void HttpServer::Run() {
  HttpServerCore& core = *_core;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
  // Without a guard, `run()` would return as soon as a context had nothing to do, as before its
  // first connection.
  for (const auto& context : core.contexts) work.push_back(asio::make_work_guard(*context));
  // Posted so that the acceptor and `nextThread` are used on the first context's thread.
  asio::post(*core.contexts.front(), [&core] { core.Accept(); });
  core.serving = true;
  const auto serve = [&core](int thread) {
    if (core.onThread) core.onThread(thread);
    core.contexts[static_cast<std::size_t>(thread)]->run();
  };
  std::vector<std::thread> more;
  // The calling thread serves as thread 0, so 4 threads mean 3 started here.
  for (int i = 1; i < Threads(); ++i) more.emplace_back(serve, i);
  serve(0);
  for (std::thread& thread : more) thread.join();
}

void HttpServer::Drain(std::chrono::milliseconds longest) {
  HttpServerCore& core = *_core;
  // Only the first call counts; a later one cannot change `longest`.
  if (core.draining.exchange(true)) return;
  // The acceptor and both timers belong to the first context's thread, while Drain may be called
  // from another.
  asio::post(*core.contexts.front(), [&core, longest] {
    ErrorCode ignored;
    core.acceptor.close(ignored);
    core.retryAccept.cancel();
    core.drainEnd.expires_after(longest);
    core.drainEnd.async_wait([&core](ErrorCode cancelled) {
      if (!cancelled) core.EachSession([](Session& session) { session.Close(); });
    });
    std::lock_guard lock(core.sessionsMutex);
    // With no session open, no destructor will come to stop the contexts, so it is done here.
    if (core.sessions.empty()) core.StopAll();
  });
  // Comes after `draining` is set, so a session that is busy now sees the flag when it answers or
  // next waits.
  core.EachSession([](Session& session) { session.CloseIfIdle(); });
}

bool HttpServer::IsServing() const { return _core->serving; }

int HttpServer::Threads() const { return static_cast<int>(_core->contexts.size()); }

// `at` throws std::out_of_range for a thread outside 0 to Threads() - 1.
asio::io_context& HttpServer::Context(int thread) { return *_core->contexts.at(static_cast<std::size_t>(thread)); }

}  // namespace Server::Http
