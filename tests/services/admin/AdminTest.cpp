/*
 * Tests the admin command-line tool from outside: each run starts the real binary as a child
 * process on a throwaway data folder and judges it by exit status and printed text. RunIn does the
 * spawning, Run and RunAs choose the folder and the user, and Ok and StoreList parse the JSON that
 * comes back. Commands share only the files in that folder, so the steps of a test depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/platform/DataFolderLock.h"
#include "tests/support/TempDataFolder.h"

extern char** environ;

namespace Services {
namespace {

// exitCode stays -1 if the child could not be started or was killed by a signal. A normal exit
// gives 0 to 255, so a crash cannot pass for an expected status.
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
  Outcome Run(std::vector<std::string> arguments) { return RunIn(folder.path() / "data", std::move(arguments)); }
  // As another user of the machine (the test runs as root).
  Outcome RunAs(const std::string& user, std::vector<std::string> arguments) {
    // Clearing the groups leaves the child none of root's group rights, and the closing -- ends
    // setpriv's own options, so the rest is taken as the command to run.
    return RunIn(folder.path() / "data", std::move(arguments),
                 {"/usr/bin/setpriv", "--reuid=" + user, "--regid=nogroup", "--clear-groups", "--"});
  }
  // Appends --data-dir and the folder, runs the command to its end and collects the result. Output
  // goes to files, not pipes, so a child that prints a lot cannot block while the parent waits.
  Outcome RunIn(const std::filesystem::path& dataDir, std::vector<std::string> arguments,
                std::vector<std::string> prefix = {}) {
    arguments.insert(arguments.begin(), ADMIN_BINARY);
    // Inserted after the binary, so that it ends up in front of it: with a prefix, argv[0] is the
    // prefix program, which then starts the tool.
    arguments.insert(arguments.begin(), prefix.begin(), prefix.end());
    arguments.insert(arguments.end(), {"--data-dir", dataDir.string()});
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, so that vector must not change from here
    // until the spawn. The null pointer added after the loop marks the end of the list.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string out = (folder.path() / "out").string(), err = (folder.path() / "err").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child opens these before setpriv changes the user, who then needs no right to write
    // them. Runs reuse the two files; O_TRUNC drops what the last one left.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    Outcome outcome;
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) return outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = Contents(out);
    outcome.err = Contents(err);
    return outcome;
  }
  // For commands that must succeed. A failure is recorded with the tool's message but does not
  // stop the test, and the output is parsed only after status 0, when it should be JSON.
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
  // Number steps index an array from zero: deck is [1, 2, 3, 4], so deck/1 is 2.
  EXPECT_EQ(Ok({"cloud", "get", "users/abc/deck/1"}), 2);
  EXPECT_EQ(Ok({"cloud", "set", "flags/on", "true"}), true);
  EXPECT_EQ(Ok({"cloud", "get", "missing"}), nullptr);
  EXPECT_EQ(Ok({"cloud", "get", "/"}).size(), 3u);
}

// Keys without a type yet take it from the text: 25 is an int, 0.5 a float, and quotes or --string
// make a string, so a quoted 25 stays text. The flag may stand before the command or after the
// key.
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

// The game reads its keys in one type each; a key it uses, or one already stored, keeps its type whatever the
// value's form, and a value that type cannot take is refused.
TEST_F(AdminTest, StoreValuesOfAKeyWithATypeTakeItsType) {
  // Makes volume a float by storing it first, so that the plain 1 below becomes 1.0. The
  // capitalised keys are not stored beforehand: the tool itself knows their types.
  Ok({"store", "set", "volume", "0.5"});
  struct Case {
    std::vector<std::string> set;
    Engine::Json line;  // null: refused
  };
  const Case cases[] = {
      {{"store", "set", "MusicVolume", "0"}, {{"key", "MusicVolume"}, {"type", "float"}, {"value", 0.0}}},
      {{"store", "set", "SoundVolume", "1"}, {{"key", "SoundVolume"}, {"type", "float"}, {"value", 1.0}}},
      {{"store", "set", "volume", "1"}, {{"key", "volume"}, {"type", "float"}, {"value", 1.0}}},
      {{"store", "set", "IsSoundOn", "0"}, {{"key", "IsSoundOn"}, {"type", "int"}, {"value", 0}}},
      {{"store", "set", "UserId", "123"}, {{"key", "UserId"}, {"type", "string"}, {"value", "123"}}},
      {{"store", "set", "IsSoundOn", "0.5"}, nullptr},
      {{"store", "set", "IsMusicOn", R"("1")"}, nullptr},
      {{"store", "set", "MusicVolume", "--string", "0"}, nullptr},
      {{"store", "set", "volume", "loud"}, nullptr},
  };
  for (const Case& c : cases) {
    if (c.line.is_null()) {
      const Outcome outcome = Run(c.set);
      EXPECT_EQ(outcome.exitCode, 2) << c.set[2] << " " << c.set.back();
      EXPECT_NE(outcome.err.find("the key holds"), std::string::npos) << outcome.err;
      continue;
    }
    EXPECT_EQ(Ok(c.set), c.line);
    EXPECT_EQ(Ok({"store", "get", c.set[2]})["type"], c.line["type"]);
  }
  EXPECT_EQ(Ok({"store", "get", "IsMusicOn"}), nullptr) << "a refused value changes nothing";
}

TEST_F(AdminTest, RefusedCommandsExitWithTwoAndChangeNothing) {
  Ok({"cloud", "set", "a", R"({"b": 1})"});
  Ok({"store", "set", "gold", "5"});
  const Engine::Json tree = Ok({"cloud", "get", "/"});
  const Engine::Json store = StoreList();
  // 99999999999 is above 2147483647, the largest 32-bit int, and 1e400 is beyond a double, which
  // ends near 1.8e308. A member named x/y would contain the path separator. The bytes ff fe are
  // not UTF-8, and c3 starts a two-byte character that is never completed. RunIn adds its own
  // --data-dir, so the case ending in that option passes it twice in a row.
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
      {"cloud", "set", "x", "1e400"},
      {"cloud", "set", "x", std::string(30000, '[')},
      {"cloud", "set", "/", R"({"users": {}})"},
      {"cloud", "set", "users", "{}"},
      {"cloud", "get", "a", "--force"},
      {"store", "set", "name", "--string", "\xff\xfe"},
      {"store", "set", "name", "\"caf\xc3\""},
      {"store", "set", "\xc3", "1"},
      {"store", "set", "gold", "1", "--force"},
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

// Replacing users or the root would drop every profile at once, so it takes --force. The value
// replaces and does not merge: after the forced write to users only def is left.
TEST_F(AdminTest, ReplacingEveryProfileNeedsForce) {
  Ok({"cloud", "set", "users/abc/gold", "25"});
  EXPECT_EQ(Run({"cloud", "set", "users", "{}"}).exitCode, 2);
  EXPECT_EQ(Ok({"cloud", "get", "users/abc/gold"}), 25);
  EXPECT_EQ(Ok({"cloud", "set", "users", R"({"def": {"gold": 1}})", "--force"}), Engine::Json::parse(R"({"def": {"gold": 1}})"));
  EXPECT_EQ(Ok({"--force", "cloud", "set", "/", R"({"version": "2"})"}), Engine::Json::parse(R"({"version": "2"})"));
}

// The profile's known members keep the types the game reads; another type is refused (status 2) unless forced.
TEST_F(AdminTest, ProfileValuesOfAnotherTypeThanTheGamesNeedForce) {
  Ok({"cloud", "set", "users/abc",
      R"({"gold": 25, "prizes": [false, false], "cards": [{"level": 1, "cardsCount": 1}]})"});
  const Engine::Json before = Ok({"cloud", "get", "users/abc"});
  // The types hold by either route: gold is refused as text both through users/abc/gold and inside
  // a whole users/abc object. 2147483648 is one more than a 32-bit int can hold. A card is reached
  // by a number, so cards/x is refused.
  const std::vector<std::string> refused[] = {
      {"users/abc/gold", R"("lots")"},     {"users/abc/gold", "2147483648"},
      {"users/abc/gold", "1.5"},           {"users/abc/name", "5"},
      {"users/abc/prizes/0", "1"},         {"users/abc/hasPremiumPass", "1"},
      {"users/abc/cards/0/level", "true"}, {"users/abc/cards/x", "1"},
      {"users/abc/gold/y", "1"},           {"users/abc/deck", R"([1, "2", 3, 4])"},
      {"users/abc", R"({"gold": "x"})"},   {"users/abc", R"({"cards": [{"level": [1]}]})"},
      {"users/abc/bestRating", "1.5"},     {"users/abc/freeChestTime", R"("soon")"},
  };
  for (const std::vector<std::string>& write : refused) {
    const Outcome outcome = Run({"cloud", "set", write[0], write[1]});
    EXPECT_EQ(outcome.exitCode, 2) << write[0] << " " << write[1];
    EXPECT_NE(outcome.err.find("add --force"), std::string::npos) << outcome.err;
  }
  EXPECT_EQ(Ok({"cloud", "get", "users/abc"}), before);
  // These pass without --force. 2147483647 is the largest 32-bit int, yet freeChestTime takes the
  // larger 4102444800. The member note may hold an object, gem may be null, and a gold outside
  // users is not checked.
  const std::vector<std::string> accepted[] = {
      {"users/abc/gold", "2147483647"},
      {"users/abc/freeChestTime", "4102444800"},  // a calendar time past 2038
      {"users/abc/name", R"("Nora")"},
      {"users/abc/prizes/1", "true"},
      {"users/abc/deck", "[5, 6, 7, 8]"},
      {"users/abc/note", R"({"any": ["thing"]})"},
      {"users/abc/gem", "null"},
      {"elsewhere/gold", R"("lots")"},
  };
  for (const std::vector<std::string>& write : accepted) Ok({"cloud", "set", write[0], write[1]});
  EXPECT_EQ(Ok({"cloud", "set", "users/abc/gold", R"("lots")", "--force"}), "lots");
}

// Reading changes nothing: no database is made where there is none, one that is there is opened read-only, and a
// folder the reader cannot write is read all the same.
TEST_F(AdminTest, CloudGetOpensTheDatabaseReadOnly) {
  EXPECT_EQ(Ok({"cloud", "get", "/"}), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "cloud.sqlite"));
  Ok({"cloud", "set", "a", "1"});
  const std::filesystem::path file = folder.path() / "data" / "cloud.sqlite";
  // Both the bytes and the time are kept, because rewriting the same bytes would show only in the
  // write time.
  const std::string bytes = Contents(file);
  const auto written = std::filesystem::last_write_time(file);
  EXPECT_EQ(Ok({"cloud", "get", "a"}), 1);
  EXPECT_EQ(Contents(file), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(file), written);

  // A user of the machine who may read the folder but not write it (root may write anything, so it reads as nobody).
  std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  // No option is given, so the mode is replaced: 0755, which lets others list and enter the folder
  // but not create files in it.
  std::filesystem::permissions(folder.path() / "data",
                               std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                   std::filesystem::perms::others_exec);
  std::filesystem::permissions(file, std::filesystem::perms::others_read, std::filesystem::perm_options::add);
  // Root passes over permission bits, so the check needs another user; only root can switch to
  // one, and otherwise the tool runs as the test's own user.
  const Outcome reader = ::getuid() == 0 ? RunAs("nobody", {"cloud", "get", "a"}) : Run({"cloud", "get", "a"});
  EXPECT_EQ(reader.exitCode, 0) << reader.err;
  EXPECT_EQ(reader.out, "1\n");
}

// Failures that are not the input's fault: a message and exit status 1, never an abort, and nothing changed.
TEST_F(AdminTest, FailuresExitWithOneAndAMessage) {
  // A regular file stands where a parent folder would have to be, so data below it can be neither
  // opened nor made, even by root.
  std::ofstream(folder.path() / "plain-file") << "x";
  const std::filesystem::path unusable = folder.path() / "plain-file" / "data";
  std::filesystem::create_directories(folder.path() / "data");
  // Written by hand, each key leading to its type and value. 1e400 is beyond a double, so x is
  // lost, yet UserId must still be listed.
  std::ofstream(folder.path() / "data" / "store.json") << R"({"UserId": {"string": "AbCdEf123456"}, "x": {"float": 1e400}})";
  struct Case {
    std::filesystem::path dataDir;
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {unusable, {"store", "list"}, "cannot use the data folder"},
      {unusable, {"store", "set", "gold", "1"}, "cannot use the data folder"},
      {unusable, {"cloud", "get", "/"}, "cannot use the data folder"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunIn(c.dataDir, c.arguments);
    EXPECT_EQ(outcome.exitCode, 1) << c.arguments[0] << " " << c.arguments[1];
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
  EXPECT_EQ(StoreList(), Engine::Json::parse(R"([{"key": "UserId", "type": "string", "value": "AbCdEf123456"}])"))
      << "a damaged store gives up what it can";
}

TEST_F(AdminTest, WritesRefuseAFolderInUse) {
  Ok({"store", "set", "gold", "5"});
  // Points this process at the folder the tool is given, so that the lock taken here is the one
  // the child runs into.
  Engine::DataFolder::SetOverride(folder.path() / "data");
  std::string error;
  const std::optional<Engine::DataFolderLock> held = Engine::DataFolderLock::Take(error);
  ASSERT_TRUE(held) << error;
  for (const std::vector<std::string>& write : {std::vector<std::string>{"store", "set", "gold", "6"},
                                                 std::vector<std::string>{"cloud", "set", "a", "1"}}) {
    const Outcome outcome = Run(write);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("is in use by another copy of the game or a maintenance command (process " +
                               std::to_string(::getpid()) + ")"),
              std::string::npos)
        << outcome.err;
  }
  EXPECT_EQ(Ok({"store", "get", "gold"})["value"], 5) << "reading needs no lock";
}

}  // namespace
}  // namespace Services
