// valdrenn-server: the profile server and its maintenance commands (see ServerOptions.cpp).
#include <sys/resource.h>

#include <csignal>
#include <iostream>
#include <thread>

#include "server/ImportProfile.h"
#include "server/ProfileServer.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "services/cloud/TreeLeaves.h"

namespace {

using namespace Server;

// The maintenance commands' wait for the database; a schema brought up to date may take a while on a big one, so
// they have no statement timeout of the server's.
constexpr std::chrono::minutes COMMAND_DEADLINE{10};

// Every connection is a file descriptor: the soft limit is raised to the hard one, and the server says how many
// connections that leaves room for.
void RaiseOpenFileLimit(const ServerSettings& settings) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  const auto room = static_cast<long long>(limit.rlim_cur) - settings.store.connections - 64;
  if (room < settings.http.maxConnections) {
    ServerLog("only " + std::to_string(room) + " connections fit in the open-file limit, not --max-connections " +
              std::to_string(settings.http.maxConnections) + " (raise it with ulimit -n)");
  }
}

// Serves until SIGTERM or SIGINT, then drains: no new connections, the requests in flight answered.
int Serve(const ServerSettings& settings, ProfileStore& store) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so every thread inherits it
  RaiseOpenFileLimit(settings);
  ProfileServer server(settings, store);
  const int port = server.Bind();
  std::thread stopper([&] {
    int received = 0;
    sigwait(&signals, &received);
    ServerLog("stopping: answering the requests in flight");
    server.Stop();
  });
  ServerLog("serving on " + settings.host + ":" + std::to_string(port));
  server.Serve();
  stopper.join();
  ServerLog("stopped");
  return 0;
}

int Run(const ServerCommand& command) {
  if (command.command == "serve") {
    ProfileStore store(command.settings.database, command.settings.store);
    return Serve(command.settings, store);
  }
  StoreSettings settings = command.settings.store;
  settings.statementTimeout = std::chrono::milliseconds(0);
  ProfileStore store(command.settings.database, settings);
  const Deadline deadline = Clock::now() + COMMAND_DEADLINE;
  if (command.command == "create-schema") {
    store.Now(store.CreateSchema(deadline));
    std::cout << "schema ready" << std::endl;
  } else if (command.command == "set-version") {
    store.Now(store.Write("", nullptr,
                          {PathWrite{"version", Services::FlattenTree("version", Engine::Json(command.words[0]))}},
                          deadline));
    std::cout << "version set to " << command.words[0] << std::endl;
  } else if (command.command == "revoke") {
    if (!store.Now(store.Revoke(command.words[0], deadline))) {
      std::cerr << "no account " << command.words[0] << std::endl;
      return 1;
    }
    std::cout << "account " << command.words[0]
              << " revoked: every server refuses it once its account cache has forgotten it (--account-cache-seconds)"
              << std::endl;
  } else if (command.command == "import-profile") {
    std::cout << ImportProfile(store, command.words[0], command.words[1], deadline) << std::endl;
  } else {
    const std::string& id = command.words[0];
    const std::optional<std::string> owner = store.Now(store.OwnerOf(id, deadline));
    const Engine::Json profile = *store.Now(store.Read(id, std::nullopt, "users/" + id, deadline));
    if (profile.is_null()) {
      std::cerr << "no profile " << id << std::endl;
      return 1;
    }
    std::cout << Engine::Json{{"owner", owner ? Engine::Json(*owner) : Engine::Json()}, {"profile", profile}}.dump(2)
              << std::endl;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<ServerCommand> command =
      ParseServerCommand(std::vector<std::string>(argv + 1, argv + argc), error);
  if (command && command->help) {
    std::cout << ServerUsage();
    return 0;
  }
  if (!command) {
    std::cerr << "valdrenn server: " << error << "\n" << ServerUsage();
    return 2;
  }
  try {
    return Run(*command);
  } catch (const std::exception& failure) {
    std::cerr << "valdrenn server: " << failure.what() << std::endl;
    return 1;
  }
}
