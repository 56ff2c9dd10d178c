#include "tools/loadtest/IdleConnections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace LoadTest {

namespace {

constexpr int PER_ADDRESS = 50;

int Connect(int port, int index) {
  const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
  if (connection < 0) throw std::runtime_error("no socket: " + std::string(std::strerror(errno)));
  const int group = index / PER_ADDRESS;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl((127u << 24) | (1u << 16) | static_cast<unsigned>(group / 250 << 8) |
                                static_cast<unsigned>(group % 250 + 1));
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<std::uint16_t>(port));
  remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(connection, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(connection, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(connection);
    throw std::runtime_error("an idle connection could not be made: " + reason);
  }
  return connection;
}

// Sends one request and reads its whole answer ("{}" after the headers).
void AskHealth(int connection) {
  const std::string request = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  if (::send(connection, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
    throw std::runtime_error("an idle connection could not ask");
  }
  std::string answer;
  char chunk[1024];
  while (answer.find("\r\n\r\n") == std::string::npos || answer.size() < answer.find("\r\n\r\n") + 6) {
    pollfd ready{connection, POLLIN, 0};
    const ssize_t got = ::poll(&ready, 1, 8000) == 1 ? ::recv(connection, chunk, sizeof chunk, 0) : -1;
    if (got <= 0) throw std::runtime_error("the server did not answer an idle connection's request");
    answer.append(chunk, static_cast<std::size_t>(got));
  }
  if (!answer.starts_with("HTTP/1.1 200"))
    throw std::runtime_error("the server refused an idle connection: " + answer.substr(0, 80));
}

}  // namespace

IdleConnections::IdleConnections(int port, int count) {
  try {
    for (int i = 0; i < count; ++i) {
      _sockets.push_back(Connect(port, i));
      AskHealth(_sockets.back());
    }
  } catch (...) {
    for (int connection : _sockets) ::close(connection);
    throw;
  }
}

IdleConnections::~IdleConnections() {
  for (int connection : _sockets) ::close(connection);
}

int IdleConnections::StillOpen() const {
  int open = 0;
  for (int connection : _sockets) {
    pollfd ready{connection, POLLIN, 0};
    char byte;
    // Nothing to read means still open; an end of stream (or a reset) means the server closed it.
    open += ::poll(&ready, 1, 0) == 0 || ::recv(connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
  }
  return open;
}

}  // namespace LoadTest
