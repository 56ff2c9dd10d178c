/*
 * Runs xdg-open directly, with no shell between, and reports success only when it exits with
 * status 0.
 */
#include "engine/platform/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Engine {

bool OpenWithSystem(const std::string& url) {
  // Copies, because argv takes pointers to writable characters.
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace Engine
