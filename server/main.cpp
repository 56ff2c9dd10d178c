// valdrenn-server: the profile server and its maintenance commands (see ServerOptions.h).
#include <csignal>
#include <iostream>
#include <thread>

#include "server/ProfileServer.h"
#include "server/ServerOptions.h"
#include "services/cloud/TreeLeaves.h"

namespace {

using namespace Server;

// Serves until SIGINT or SIGTERM.
int Serve(const ServerSettings& settings, ProfileStore& store) {
  // The signals are blocked so that they stay pending for sigwait instead of ending the process.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so every thread inherits it
  ProfileServer server(settings, store);
  // Binding comes before the thread starts: if it throws, there is no running thread whose
  // destructor would end the program.
  const int port = server.Bind();
  // Waiting in an ordinary thread lets Stop be called freely, which a signal handler could not do.
  std::thread stopper([&] {
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  });
  std::cerr << "valdrenn-server: serving on " << settings.host << ":" << port << std::endl;
  server.Serve();
  // The thread uses the server and the signal set by reference, so it must end before they go out
  // of scope.
  stopper.join();
  return 0;
}

int Run(const ServerCommand& command) {
  ProfileStore store(command.settings.database, command.settings.connections);
  if (command.command == "serve") return Serve(command.settings, store);
  if (command.command == "create-schema") {
    store.CreateSchema();
    std::cout << "schema ready" << std::endl;
  } else if (command.command == "set-version") {
    // The empty profile id holds the shared nodes. This goes straight to the store without an
    // owner, so no access rule or ownership check applies.
    store.Write("", std::nullopt, "version", Services::FlattenTree("version", Engine::Json(command.words[0])));
    std::cout << "version set to " << command.words[0] << std::endl;
  } else {
    // The parser lets only show-profile reach this branch, and with exactly one word.
    const std::string& id = command.words[0];
    const std::optional<std::string> owner = store.OwnerOf(id);
    // Without an owner Read cannot refuse, so its result is always there to dereference; a missing
    // profile shows as null.
    const Engine::Json profile = *store.Read(id, std::nullopt, "users/" + id);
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
  // Exit status 2 means the command line was refused and comes with the usage text; 1 means the
  // command itself failed or found no profile.
  if (!command) {
    std::cerr << "valdrenn server: " << error << "\n" << SERVER_USAGE;
    return 2;
  }
  try {
    return Run(*command);
  } catch (const std::exception& failure) {
    std::cerr << "valdrenn server: " << failure.what() << std::endl;
    return 1;
  }
}
