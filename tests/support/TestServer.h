#pragma once
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/ProfileServer.h"

namespace Server::Testing {

// The settings of the throwaway PostgreSQL cluster that the test command starts (tests/server/postgres.sh);
// throws when it is not running, so a test that needs it fails instead of skipping.
inline std::string ClusterSetting(const std::string& name, const std::string& envFile = VALDRENN_POSTGRES_ENV) {
  std::ifstream in(envFile);
  if (!in) throw std::runtime_error("no PostgreSQL cluster for the tests: " + envFile + " is missing");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
  }
  throw std::runtime_error("no " + name + " in " + envFile);
}

inline constexpr const char* TEST_OPERATOR_KEY = "test-operator-key-0123456789";

// A profile server on a free loopback port, serving the test cluster from a thread of this process.
class TestServer {
 public:
  explicit TestServer(const std::string& conninfo = ClusterSetting("conninfo")) : _store(conninfo, 8) {
    ServerSettings settings;
    settings.port = 0;
    settings.threads = 8;
    settings.operatorKey = TEST_OPERATOR_KEY;
    _server = std::make_unique<ProfileServer>(settings, _store);
    _url = "http://127.0.0.1:" + std::to_string(_server->Bind());
    _thread = std::thread([this] { _server->Serve(); });
  }
  ~TestServer() {
    _server->Stop();
    _thread.join();
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  const std::string& url() const { return _url; }
  ProfileStore& store() { return _store; }

  // One server for the whole test program, started at first use.
  static TestServer& Shared() {
    static TestServer server;
    return server;
  }

 private:
  ProfileStore _store;
  std::unique_ptr<ProfileServer> _server;
  std::string _url;
  std::thread _thread;
};

}  // namespace Server::Testing
