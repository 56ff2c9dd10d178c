#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/ServerProcess.h"

namespace Server::Testing {
namespace {

// Runs a command; gives its exit status and standard output.
std::pair<int, std::string> Output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The load benchmark's every part once, briefly, against a server on the test cluster: it runs and reports; its
// figures are for people, not for tests.
TEST(LoadTestSmoke, EveryPartRunsAndReports) {
  const std::string conninfo = ClusterSetting("conninfo");
  ServerProcess server(conninfo, "0");
  for (const char* players : {"", " --raw"}) {  // the game's client, then requests of the players' own
    const auto [status, output] = Output("VALDRENN_DATABASE='" + conninfo + "' " + LOADTEST_BINARY + " " + server.url +
                                         " --clients 2 --seconds 1 --rate 5 --pgbench --idle 10" + players + " 2>&1");
    EXPECT_EQ(status, 0) << output;
    for (const char* part : {"server ", "embedded ", "server/pgbench ", "kept open: 10 of 10"}) {
      EXPECT_NE(output.find(part), std::string::npos) << part << " is missing from:\n" << output;
    }
    EXPECT_EQ(output.find("first failure"), std::string::npos) << output;
  }
  const auto [helpStatus, help] = Output(std::string(LOADTEST_BINARY) + " --help");
  EXPECT_EQ(helpStatus, 0);
  EXPECT_TRUE(help.starts_with("usage: valdrenn loadtest")) << help;
}

TEST(LoadTestSmoke, TheServerCommandPrintsItsUsage) {
  const auto [status, help] = Output(std::string(SERVER_BINARY) + " --help");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(help.starts_with("usage: valdrenn server")) << help;
}

}  // namespace
}  // namespace Server::Testing
