#pragma once
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/ProfileServer.h"
#include "server/Secrets.h"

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

// A new empty database with the schema in the test cluster, for a test that changes what others read (such as
// "version"); gives its connection string. The cluster goes with everything in it after the tests.
inline std::string FreshDatabase() {
  const std::string conninfo = ClusterSetting("conninfo");
  const std::string name = "test_" + NewSecret(6);  // hex digits only, so it can stand in the statement
  PostgresConnection(conninfo).ExecuteScript("CREATE DATABASE " + name);
  const std::string fresh = conninfo.substr(0, conninfo.find("dbname=")) + "dbname=" + name;
  ProfileStore store(fresh, StoreSettings{});
  store.Now(store.CreateSchema());
  return fresh;
}

inline constexpr const char* TEST_OPERATOR_KEY = "test-operator-key-0123456789";

// The settings of a test server: the defaults, with a few database connections and the test operator's key.
inline ServerSettings TestSettings() {
  ServerSettings settings;
  settings.port = 0;
  settings.store.connections = 4;
  settings.operatorKey = TEST_OPERATOR_KEY;
  return settings;
}

// A profile server on a loopback port (0: a free one), serving the test cluster from threads of this process.
class TestServer {
 public:
  explicit TestServer(const std::string& conninfo = ClusterSetting("conninfo"), int port = 0,
                      ServerSettings settings = TestSettings())
      : _store(conninfo, settings.store) {
    settings.port = port;
    _server = std::make_unique<ProfileServer>(settings, _store);
    _port = _server->Bind();
    _url = "http://127.0.0.1:" + std::to_string(_port);
    _thread = std::thread([this] { _server->Serve(); });
    while (!_server->IsServing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    _server->Stop();
    _thread.join();
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  const std::string& url() const { return _url; }
  int port() const { return _port; }
  // The profile's tree at `path`, read past the access rules (null when absent).
  Engine::Json Read(const std::string& profile, const std::string& path) {
    return *_store.Now(_store.Read(profile, std::nullopt, path));
  }

  // One server for the whole test program, started at first use.
  static TestServer& Shared() {
    static TestServer server;
    return server;
  }

 private:
  ProfileStore _store;
  std::unique_ptr<ProfileServer> _server;
  int _port = 0;
  std::string _url;
  std::thread _thread;
};

}  // namespace Server::Testing
