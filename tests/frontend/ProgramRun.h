#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/TempDataFolder.h"

namespace Frontend {

struct Outcome {
  int status = -1;
  std::string output;  // standard output
};

// Runs a shell command line; standard error goes to the test's own.
inline Outcome RunCommand(const std::string& command) {
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
  const int status = ::pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

class ProgramTest : public ::testing::Test {
 protected:
  Engine::Testing::TempDataFolder folder;
  // The game with its data in the test's folder, and no display or sound device it could reach: a window or an
  // audio device asked for would fail the run.
  std::string Game(const std::string& options) const {
    return "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none SDL_AUDIODRIVER=none " VALDRENN_GAME_PROGRAM
           " --data-dir " +
           folder.path().string() + " " + options;
  }
};

}  // namespace Frontend
