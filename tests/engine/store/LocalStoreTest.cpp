#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/store/LocalStore.h"
#include "tests/support/TempDataFolder.h"

namespace Engine {
namespace {

class LocalStoreTest : public ::testing::Test {
 protected:
  Testing::TempDataFolder folder;
  // The folder member is constructed before SetUp and destroyed after TearDown, so both reloads
  // run while the data folder exists, and values cached by one test do not reach the next.
  void SetUp() override { LocalStore::Reload(); }
  void TearDown() override { LocalStore::Reload(); }

  std::vector<std::filesystem::path> SetAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().filename().string().starts_with("store.json.damaged-")) found.push_back(entry.path());
    }
    return found;
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // caller reloads.
  void WriteStoreFile(const std::string& text) const { std::ofstream(folder.path() / "store.json") << text; }
};

TEST_F(LocalStoreTest, ValuesSurviveANewProcessWithTheirTypes) {
  LocalStore::SetInt("TutorialStage", 3);
  LocalStore::SetFloat("Volume", 0.25f);
  LocalStore::SetString("UserId", "AbCdEf123456");
  LocalStore::SetInt("Gone", 1);
  LocalStore::DeleteKey("Gone");
  LocalStore::Reload();
  EXPECT_EQ(LocalStore::GetInt("TutorialStage"), 3);
  EXPECT_EQ(LocalStore::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(LocalStore::GetString("UserId"), "AbCdEf123456");
  EXPECT_FALSE(LocalStore::HasKey("Gone"));
  EXPECT_EQ(LocalStore::GetInt("UserId", -1), -1) << "a text is not an integer";
  EXPECT_EQ(LocalStore::GetFloat("TutorialStage", -1), 3.0f) << "an integer reads as the float it equals";
  EXPECT_EQ(LocalStore::GetFloat("UserId", -1), -1) << "a text is not a number";
  EXPECT_EQ(LocalStore::GetInt("Volume", -1), -1) << "a float is not an integer";
  EXPECT_EQ(LocalStore::GetInt("Missing", 7), 7);
  LocalStore::DeleteAll();
  LocalStore::Reload();
  EXPECT_TRUE(LocalStore::Entries().empty());
}

// A damaged file is set aside whole, byte for byte; every entry that can still be read is kept (and written to a
// fresh file, so a new process finds it), and one error line names the file set aside, what was kept and what lost.
TEST_F(LocalStoreTest, ADamagedFileIsSetAsideAndWhatCanBeReadIsKept) {
  const std::string id = R"("UserId": {"string": "AbCdEf123456"})";
  struct Case {
    std::string damaged;
    std::vector<std::string> kept;  // sorted by key
    const char* lost;                // part of the log line
  };
  const Case cases[] = {
      {"{not json", {}, "lost the rest of the file"},
      {R"([1,2])", {}, "not a JSON object"},
      {"{" + id + R"(, "Odd": {"date": "x"}})", {"UserId"}, R"(lost "Odd")"},
      {"{" + id + R"(, "Both": {"int": 1, "string": "x"}})", {"UserId"}, R"(lost "Both")"},
      {"{" + id + R"(, "Far": {"float": 1e300}, "Big": {"int": 2147483648}})", {"UserId"}, R"(lost "Far", "Big")"},
      {R"({"Far": {"float": 1e400}, )" + id + R"(, "TutorialStage": {"int": 3}})",
       {"TutorialStage", "UserId"},
       "number overflow"},
      {"{\n" + id + ",\n\"TutorialStage\": {\"int\": 3},\n\"Vol\x00ume\": {\"flo",
       {"TutorialStage", "UserId"},
       "lost the rest"},
      {"{\n \"UserId\": {\n  \"string\": \"AbCdEf123456\"\n },\n \"x\": {\n  \"string\": \"\xff\"\n }\n}",
       {"UserId"},
       "ill-formed UTF-8"},
  };
  for (const Case& c : cases) {
    for (const auto& old : SetAside()) std::filesystem::remove(old);
    WriteStoreFile(c.damaged);
    LocalStore::Reload();
    LogCapture capture;
    std::vector<std::string> kept;
    for (const LocalStore::Entry& entry : LocalStore::Entries()) kept.push_back(entry.key);
    EXPECT_EQ(kept, c.kept) << c.damaged;
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u) << c.damaged;
    std::stringstream bytes;
    bytes << std::ifstream(aside[0]).rdbuf();
    EXPECT_EQ(bytes.str(), c.damaged);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, Log::Level::Error);
    EXPECT_NE(capture.lines()[0].text.find(aside[0].string()), std::string::npos);
    EXPECT_NE(capture.lines()[0].text.find(c.lost), std::string::npos) << capture.lines()[0].text;
    LocalStore::Reload();
    EXPECT_EQ(LocalStore::HasKey("UserId"), !c.kept.empty()) << "kept in a fresh file";
    EXPECT_EQ(SetAside().size(), 1u) << "the fresh file is sound";
  }
  LocalStore::SetInt("IsSoundOn", 0);
  LocalStore::Reload();
  EXPECT_EQ(LocalStore::GetInt("IsSoundOn", 1), 0) << "the store goes on working after setting a file aside";
}

// Set aside within one second, damaged files each keep a name of their own (and their bytes).
TEST_F(LocalStoreTest, FilesSetAsideWithinOneSecondAreAllKept) {
  LogCapture quiet;
  std::vector<std::string> damaged;
  for (int i = 0; i < 3; ++i) {
    damaged.push_back("{damaged " + std::to_string(i));
    WriteStoreFile(damaged.back());
    LocalStore::Reload();
    LocalStore::HasKey("UserId");  // loads the file and sets it aside
  }
  std::vector<std::string> kept;
  for (const auto& aside : SetAside()) {
    std::stringstream bytes;
    bytes << std::ifstream(aside).rdbuf();
    kept.push_back(bytes.str());
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, damaged);
}

TEST_F(LocalStoreTest, ValuesTheFileCannotHoldAreRefusedAndChangeNothing) {
  ASSERT_TRUE(LocalStore::SetString("UserId", "AbCdEf123456"));
  LogCapture capture;
  // JSON has no form for infinity or NaN, and the two texts are not UTF-8, one as a value and one
  // as a key. Each refusal logs one line, hence 4, and UserId keeps its earlier value.
  EXPECT_FALSE(LocalStore::SetFloat("Volume", std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(LocalStore::SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(LocalStore::SetString("UserId", "\xff\xfe"));
  EXPECT_FALSE(LocalStore::SetInt("\xc3", 1));
  EXPECT_EQ(capture.lines().size(), 4u);
  LocalStore::Reload();
  EXPECT_EQ(LocalStore::Entries().size(), 1u);
  EXPECT_EQ(LocalStore::GetString("UserId"), "AbCdEf123456");
  EXPECT_TRUE(SetAside().empty());
}

TEST_F(LocalStoreTest, WritersUseTemporaryFilesOfTheirOwn) {
  ASSERT_TRUE(LocalStore::SetInt("A", 1));
  std::ofstream(folder.path() / "store.json.tmp") << "left by another writer";
  ASSERT_TRUE(LocalStore::SetInt("B", 2));
  ASSERT_TRUE(LocalStore::Flush());
  std::stringstream other;
  other << std::ifstream(folder.path() / "store.json.tmp").rdbuf();
  EXPECT_EQ(other.str(), "left by another writer");
  // Counts store.json and the foreign .tmp file; a leftover temporary under a store.json name
  // would make it 3.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.path().filename().string().starts_with("store.json");
  EXPECT_EQ(files, 2) << "no temporary file is left behind";
}

// Writes go on behind the caller: a change reads back at once, and a write that fails is logged and reported by
// the next Flush, keeping the change in memory.
TEST_F(LocalStoreTest, ChangesReadBackAtOnceAndAFailedWriteIsReported) {
  LocalStore::HasKey("TutorialStage");                              // loaded
  std::filesystem::create_directory(folder.path() / "store.json");  // nothing can be renamed over a folder
  LogCapture capture;
  EXPECT_TRUE(LocalStore::SetInt("TutorialStage", 2));
  EXPECT_EQ(LocalStore::GetInt("TutorialStage"), 2);
  EXPECT_FALSE(LocalStore::Flush());
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("store.json.tmp")) << "the failed write's file is gone";
  }
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].text.find((folder.path() / "store.json").string()), std::string::npos)
      << capture.lines()[0].text;
  EXPECT_EQ(LocalStore::GetInt("TutorialStage"), 2) << "kept in memory";
  EXPECT_TRUE(LocalStore::Flush()) << "a failure is reported once";

  std::filesystem::remove(folder.path() / "store.json");
  for (int stage = 3; stage <= 100; ++stage) LocalStore::SetInt("TutorialStage", stage);
  LocalStore::Reload();
  EXPECT_EQ(LocalStore::GetInt("TutorialStage"), 100) << "the latest change is the one on disk";
  EXPECT_EQ(capture.lines().size(), 1u);
}

// A process forked after the store has written (the simulator's jobs) writes and flushes its own changes: its
// writer does not wait for the parent's thread, which the child does not have.
TEST_F(LocalStoreTest, AForkedChildsChangesLandAndItsFlushReturns) {
  ASSERT_TRUE(LocalStore::SetInt("Parent", 1));
  ASSERT_TRUE(LocalStore::Flush());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);  // a flush that waits for ever ends the child with a signal instead of hanging the test
    _exit(LocalStore::SetInt("Child", 2) && LocalStore::Flush() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  LocalStore::Reload();
  EXPECT_EQ(LocalStore::GetInt("Child"), 2);
  EXPECT_EQ(LocalStore::GetInt("Parent"), 1);
}

}  // namespace
}  // namespace Engine
