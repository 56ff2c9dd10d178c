#pragma once
#include <memory>
#include <vector>

#include "tools/loadtest/HttpConnection.h"

namespace LoadTest {

// Kept-alive connections that each asked the server one thing (GET /health) and then stay idle, as the games of
// players between two battles do. They come from many loopback addresses (127.1.x.y, 50 each), so they stay
// within the server's limit per client address.
class IdleConnections {
 public:
  // Opens `count` connections to the server at 127.0.0.1:`port`; throws std::runtime_error when the server does not
  // answer one of them.
  IdleConnections(int port, int count);

  // How many the server still holds open.
  int StillOpen() const;

 private:
  std::vector<std::unique_ptr<HttpConnection>> _connections;
};

}  // namespace LoadTest
