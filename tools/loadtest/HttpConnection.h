#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace LoadTest {

// The loopback address 127.<a>.<b>.<c> numbered `index` within the block 127.<block>.0.0/16 (c from 1 to 250), so
// one load run can play many client addresses; each reaches this machine.
std::uint32_t LoopbackAddress(int block, int index);

// One kept-alive HTTP/1.1 connection to a server on this machine, from a loopback address of its own, used by one
// thread: each request waits for its whole answer, and a connection the server closed is made again.
class HttpConnection {
 public:
  struct Answer {
    int status = 0;
    std::string body;
  };

  // Throws std::runtime_error when it cannot connect.
  HttpConnection(int port, std::uint32_t source);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  // The answer, or nothing (the reason in `error`) when no answer came.
  std::optional<Answer> Send(const std::string& method, const std::string& target, const std::string& body,
                             const std::string& token, std::string& error);
  // Whether the server still holds the connection open.
  bool IsOpen() const;

 private:
  void Connect();
  std::optional<Answer> Exchange(const std::string& request, std::string& error);

  int _port;
  std::uint32_t _source;
  int _socket = -1;
  std::string _pending;
};

}  // namespace LoadTest
