/*
 * Opens the connections one by one, proves each with a health request, and later counts those the
 * server has kept.
 */
#include "tools/loadtest/IdleConnections.h"

#include <stdexcept>

namespace LoadTest {

IdleConnections::IdleConnections(int port, int count) {
  constexpr int PER_ADDRESS = 50;
  for (int i = 0; i < count; ++i) {
    _connections.push_back(std::make_unique<HttpConnection>(port, LoopbackAddress(1, i / PER_ADDRESS)));
    std::string error;
    const std::optional<HttpConnection::Answer> answer = _connections.back()->Send("GET", "/health", "", "", error);
    if (!answer) throw std::runtime_error("the server did not answer an idle connection's request: " + error);
    if (answer->status != 200) throw std::runtime_error("the server refused an idle connection: " + answer->body);
  }
}

int IdleConnections::StillOpen() const {
  int open = 0;
  for (const auto& connection : _connections) open += connection->IsOpen();
  return open;
}

}  // namespace LoadTest
