#pragma once
#include <iostream>
#include <string>

namespace Server {

// One line of the server's log (standard error), whole even when several threads log at once. Never given a
// token, a key or a request body.
inline void ServerLog(const std::string& text) { std::cerr << ("valdrenn-server: " + text + "\n") << std::flush; }

}  // namespace Server
