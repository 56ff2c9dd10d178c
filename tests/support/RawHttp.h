#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Server::Testing {

// One HTTP response as it came over the wire; header names in lower case.
struct RawResponse {
  int status = 0;
  std::map<std::string, std::string> headers;
  std::string body;
};

// A client socket as any program on the network could open one: from a chosen loopback address (every
// 127.x.y.z reaches this machine, so one test can play many client addresses), sending exactly the bytes given.
class RawConnection {
 public:
  static constexpr std::chrono::milliseconds ANSWER_WAIT{8000};  // the game's own answer timeout

  RawConnection(int port, const std::string& from = "127.0.0.1") : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    if (_socket < 0) throw std::runtime_error("no socket: " + std::string(std::strerror(errno)));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    const int on = 1;
    ::setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::bind(_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(_socket, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
      const std::string reason = std::strerror(errno);
      ::close(_socket);
      throw std::runtime_error("cannot connect from " + from + ": " + reason);
    }
  }
  ~RawConnection() { ::close(_socket); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Sends `bytes`, in pieces, until all are sent or the server answers or closes; false when it did not take them
  // all. A server that refuses a request early answers before the rest is sent, so that answer is not lost.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      pollfd ready{_socket, POLLIN | POLLOUT, 0};
      if (::poll(&ready, 1, static_cast<int>(ANSWER_WAIT.count())) <= 0 ||
          (ready.revents & (POLLIN | POLLHUP | POLLERR))) {
        return false;
      }
      const ssize_t sent = ::send(_socket, bytes.data(), std::min<std::size_t>(bytes.size(), 16384), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // The next response, or nothing when the connection closed first or nothing came within `wait`.
  std::optional<RawResponse> Receive(std::chrono::milliseconds wait = ANSWER_WAIT) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::size_t end;
    while ((end = _pending.find("\r\n\r\n")) == std::string::npos) {
      if (!Fill(deadline)) return std::nullopt;
    }
    RawResponse response;
    const std::string head = _pending.substr(0, end);
    _pending.erase(0, end + 4);
    if (!head.starts_with("HTTP/1.")) return std::nullopt;
    response.status = std::stoi(head.substr(9, 3));
    for (std::size_t at = head.find("\r\n"); at != std::string::npos;) {
      const std::size_t next = head.find("\r\n", at + 2);
      const std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        response.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
      }
      at = next;
    }
    const std::size_t length =
        response.headers.contains("content-length") ? std::stoul(response.headers["content-length"]) : 0;
    while (_pending.size() < length) {
      if (!Fill(deadline)) return std::nullopt;
    }
    response.body = _pending.substr(0, length);
    _pending.erase(0, length);
    return response;
  }

  // Whether the server still holds the connection open: no end of stream came within `wait`.
  bool IsOpen(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
    pollfd ready{_socket, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) == 0) return true;
    char byte;
    const ssize_t got = ::recv(_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return got > 0 || (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
  }

 private:
  bool Fill(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{_socket, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[16384];
    const ssize_t got = ::recv(_socket, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    _pending.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int _socket;
  std::string _pending;
};

// A complete request: `method target`, the headers given (each "Name: value"), Host, and the body with its length.
inline std::string RawRequest(const std::string& method, const std::string& target, const std::string& headers,
                              const std::string& body = "") {
  return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
         (body.empty() && method == "GET" ? "" : "Content-Length: " + std::to_string(body.size()) + "\r\n") + "\r\n" +
         body;
}

// `body` sent in chunks of `chunk` bytes with Transfer-Encoding: chunked.
inline std::string ChunkedRequest(const std::string& target, const std::string& headers, const std::string& body,
                                  std::size_t chunk = 8192) {
  std::string request =
      "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "Transfer-Encoding: chunked\r\n\r\n";
  char size[32];
  for (std::size_t at = 0; at < body.size(); at += chunk) {
    const std::string_view piece = std::string_view(body).substr(at, chunk);
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    request += size;
    request += piece;
    request += "\r\n";
  }
  return request + "0\r\n\r\n";
}

}  // namespace Server::Testing
