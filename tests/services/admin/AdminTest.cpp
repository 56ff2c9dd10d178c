#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "tests/support/TempDataFolder.h"

extern char** environ;

namespace Services {
namespace {

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the admin tool on the test's data folder (the folder goes last: the tool takes it anywhere).
class AdminTest : public ::testing::Test {
 protected:
  Outcome Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), ADMIN_BINARY);
    arguments.insert(arguments.end(), {"--data-dir", (folder.path() / "data").string()});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string out = (folder.path() / "out").string(), err = (folder.path() / "err").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, ADMIN_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    Outcome outcome;
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) return outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = Contents(out);
    outcome.err = Contents(err);
    return outcome;
  }
  Engine::Json Ok(const std::vector<std::string>& arguments) {
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return outcome.exitCode == 0 ? Engine::Json::parse(outcome.out) : Engine::Json();
  }
  // Every line of `store list`, as one array.
  Engine::Json StoreList() {
    const Outcome outcome = Run({"store", "list"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    Engine::Json lines = Engine::Json::array();
    std::istringstream in(outcome.out);
    for (std::string line; std::getline(in, line);) lines.push_back(Engine::Json::parse(line));
    return lines;
  }

  Engine::Testing::TempDataFolder folder;
};

TEST_F(AdminTest, CloudSetAndGetRoundTrip) {
  EXPECT_EQ(Ok({"cloud", "set", "version", R"("1.2.0")"}), "1.2.0");
  EXPECT_EQ(Ok({"cloud", "get", "version"}), "1.2.0");
  EXPECT_EQ(Ok({"cloud", "set", "users/abc", R"({"gold": 25, "deck": [1, 2, 3, 4], "isRemoveAd": false})"}),
            Engine::Json::parse(R"({"deck": [1, 2, 3, 4], "gold": 25, "isRemoveAd": false})"));
  EXPECT_EQ(Ok({"cloud", "get", "users/abc/deck/1"}), 2);
  EXPECT_EQ(Ok({"cloud", "set", "flags/on", "true"}), true);
  EXPECT_EQ(Ok({"cloud", "get", "missing"}), nullptr);
  EXPECT_EQ(Ok({"cloud", "get", "/"}).size(), 3u);
}

TEST_F(AdminTest, StoreValuesAreTypedByTheirForm) {
  struct Case {
    std::vector<std::string> set;
    Engine::Json line;
  };
  const Case cases[] = {
      {{"store", "set", "gold", "25"}, {{"key", "gold"}, {"type", "int"}, {"value", 25}}},
      {{"store", "set", "volume", "0.5"}, {{"key", "volume"}, {"type", "float"}, {"value", 0.5}}},
      {{"store", "set", "name", "--string", "Guest"}, {{"key", "name"}, {"type", "string"}, {"value", "Guest"}}},
      {{"store", "set", "title", R"("25")"}, {{"key", "title"}, {"type", "string"}, {"value", "25"}}},
      {{"--string", "store", "set", "empty", ""}, {{"key", "empty"}, {"type", "string"}, {"value", ""}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ok(c.set), c.line);
    EXPECT_EQ(Ok({"store", "get", c.line["key"]}), c.line);
  }
  EXPECT_EQ(StoreList().size(), std::size(cases));
  EXPECT_EQ(Ok({"store", "get", "absent"}), nullptr);
}

TEST_F(AdminTest, RefusedCommandsExitWithTwoAndChangeNothing) {
  Ok({"cloud", "set", "a", R"({"b": 1})"});
  Ok({"store", "set", "gold", "5"});
  const Engine::Json tree = Ok({"cloud", "get", "/"});
  const Engine::Json store = StoreList();
  const std::vector<std::string> refused[] = {
      {},
      {"nonsense"},
      {"cloud"},
      {"cloud", "get"},
      {"cloud", "frob", "a"},
      {"cloud", "get", "a//b"},
      {"cloud", "get", ""},
      {"cloud", "set", "a"},
      {"cloud", "set", "a", "{"},
      {"cloud", "set", "a", "1", "2"},
      {"cloud", "set", "a/../b", "1"},
      {"cloud", "set", "a", R"({"x/y": 1})"},
      {"cloud", "set", "a", "--string", "1"},
      {"--bogus", "cloud", "get", "a"},
      {"store"},
      {"store", "frob"},
      {"store", "get"},
      {"store", "set", "gold"},
      {"store", "set", "gold", "abc"},
      {"store", "set", "gold", "1.2.3"},
      {"store", "set", "gold", "99999999999"},
      {"store", "set", "gold", R"("unterminated)"},
      {"store", "set", "", "1"},
      {"cloud", "get", "a", "--data-dir"},
  };
  for (const std::vector<std::string>& arguments : refused) {
    const Outcome outcome = Run(arguments);
    std::string shown;
    for (const std::string& argument : arguments) shown += argument + " ";
    EXPECT_EQ(outcome.exitCode, 2) << shown;
    EXPECT_NE(outcome.err.find("valdrenn-admin: "), std::string::npos) << shown;
    EXPECT_TRUE(outcome.out.empty()) << shown;
  }
  EXPECT_EQ(Ok({"cloud", "get", "/"}), tree);
  EXPECT_EQ(StoreList(), store);
}

}  // namespace
}  // namespace Services
