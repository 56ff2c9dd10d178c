/*
 * Sends HTTP/1.1 requests one at a time over a socket bound to a chosen loopback address, and cuts
 * each answer out of the stream by its Content-Length. Send builds the request text and passes it
 * to Exchange; if that fails, it connects afresh and tries a second time. Received bytes gather in
 * _pending, which Connect empties so that a new connection does not start with the rest of an old
 * answer.
 */
#include "tools/loadtest/HttpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace LoadTest {

namespace {

constexpr int ANSWER_WAIT_MS = 8000;  // the game's own answer timeout

}  // namespace

std::uint32_t LoopbackAddress(int block, int index) {
  return (127u << 24) | (static_cast<std::uint32_t>(block) << 16) | (static_cast<std::uint32_t>(index / 250) << 8) |
         static_cast<std::uint32_t>(index % 250 + 1);
}

HttpConnection::HttpConnection(int port, std::uint32_t source) : _port(port), _source(source) { Connect(); }

HttpConnection::~HttpConnection() {
  if (_socket >= 0) ::close(_socket);
}

void HttpConnection::Connect() {
  if (_socket >= 0) ::close(_socket);
  _pending.clear();
  _socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (_socket < 0) throw std::runtime_error("no socket: " + std::string(std::strerror(errno)));
  // Without TCP_NODELAY a small request could be held back until earlier data is acknowledged,
  // which would add to the measured latency.
  const int on = 1;
  ::setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  // The local port stays 0, so the system picks a free one and many connections can share a source
  // address.
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(_source);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<std::uint16_t>(_port));
  remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(_socket, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    throw std::runtime_error("cannot connect to the server: " + std::string(std::strerror(errno)));
  }
}

std::optional<HttpConnection::Answer> HttpConnection::Send(const std::string& method, const std::string& target,
                                                           const std::string& body, const std::string& token,
                                                           std::string& error) {
  const std::string request =
      method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
      (token.empty() ? "" : "Authorization: Bearer " + token + "\r\n") +
      (method == "POST" ? "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"
                        : "") +
      "\r\n" + body;
  // A kept-alive connection the server has closed meanwhile is made again, once.
  if (std::optional<Answer> answer = Exchange(request, error)) return answer;
  try {
    // Connect reports by throwing, Send by its error text, so the exception is turned into one
    // here.
    Connect();
  } catch (const std::runtime_error& failed) {
    error = failed.what();
    return std::nullopt;
  }
  return Exchange(request, error);
}

std::optional<HttpConnection::Answer> HttpConnection::Exchange(const std::string& request, std::string& error) {
  // With MSG_NOSIGNAL a closed connection makes send fail; otherwise SIGPIPE would by default end
  // the whole process.
  if (::send(_socket, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
    error = "the request could not be sent";
    return std::nullopt;
  }
  std::size_t end = std::string::npos, length = 0;
  for (;;) {
    if (end == std::string::npos && (end = _pending.find("\r\n\r\n")) != std::string::npos) {
      const std::size_t at = _pending.find("Content-Length: ");
      // A missing header gives npos, which is not below end, so the body counts as empty; so does
      // a match that lies in the body.
      length = at < end ? std::stoul(_pending.substr(at + 16)) : 0;
    }
    if (end != std::string::npos && _pending.size() >= end + 4 + length) break;
    pollfd ready{_socket, POLLIN, 0};
    char chunk[16384];
    const ssize_t got = ::poll(&ready, 1, ANSWER_WAIT_MS) == 1 ? ::recv(_socket, chunk, sizeof chunk, 0) : -1;
    if (got <= 0) {
      error = got == 0 ? "the server closed the connection" : "no answer in time";
      return std::nullopt;
    }
    _pending.append(chunk, static_cast<std::size_t>(got));
  }
  // In "HTTP/1.1 200 OK" the status is the three characters from position 9. The body starts 4
  // past end, after the blank line.
  Answer answer{std::stoi(_pending.substr(9, 3)), _pending.substr(end + 4, length)};
  _pending.erase(0, end + 4 + length);
  return answer;
}

// Looks without waiting or consuming: poll gets no time, and MSG_PEEK leaves a waiting byte for
// the next Exchange.
bool HttpConnection::IsOpen() const {
  pollfd ready{_socket, POLLIN, 0};
  char byte;
  // Nothing to read means still open; an end of stream (or a reset) means the server closed it.
  return ::poll(&ready, 1, 0) == 0 || ::recv(_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

}  // namespace LoadTest
