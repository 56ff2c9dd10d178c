/*
 * Hands web addresses to the desktop's opener program or to a replacement set at run time, and
 * supplies the version string. The address check comes before either route, so a replacement sees
 * filtered addresses too.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

extern char** environ;

namespace Engine {

namespace {
std::function<bool(std::string_view)> opener;

bool IsWebAddress(std::string_view url) {
  if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
  for (char c : url) {
    // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed, and would
    // be refused as control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool SpawnOpener(std::string_view url) {
  std::string program = "xdg-open";
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  // Blocks until the child exits, which also reaps it; a nonzero exit or death by signal counts as
  // failure.
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

const std::string& Application::version() {
  static const std::string value = VALDRENN_VERSION;
  return value;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    std::fprintf(stderr, "error: refused to open a non-web address\n");
    return false;
  }
  return opener ? opener(url) : SpawnOpener(url);
}

void Application::SetUrlOpener(std::function<bool(std::string_view)> replacement) { opener = std::move(replacement); }

}  // namespace Engine
