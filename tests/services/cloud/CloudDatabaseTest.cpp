/*
 * Tests the cloud database as a tree of JSON values, writing and reading through references and
 * comparing whole subtrees, so that a stray change beside the target shows too. The parameterised
 * tests run on the embedded back end and on the server; the others need the embedded one, because
 * they kill a writer, plant rows or garble bytes in its file. Operations are asynchronous, and the
 * fixture's helpers wait for each one before its result is looked at. Tests that work on the file
 * directly drop `cloud` first and build it again afterwards, except where damage under an open
 * connection is the case being tried.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "services/cloud/Sqlite.h"
#include "services/cloud/TreePath.h"
#include "tests/services/cloud/CloudTesting.h"

namespace Services::Testing {
namespace {

using DatabaseTest = AnyCloudTest;
using EmbeddedDatabaseTest = CloudTest;
// Each TEST_P below runs twice and carries the back end in its name, as in
// Backends/DatabaseTest.ScalarsRoundTrip/Server.
INSTANTIATE_TEST_SUITE_P(Backends, DatabaseTest, ::testing::Values(Backend::Embedded, Backend::Server), BackendName);

TEST_P(DatabaseTest, MalformedPathsFaultTheOperationAndWriteNothing) {
  WriteJson("a", R"({"b": 1})");
  const Json before = ReadAll();
  // Empty segments (alone, in the middle, leading, trailing), dot segments, control characters and
  // a byte that is not valid UTF-8.
  const std::string paths[] = {"", "a//b", "/a", "a/", ".", "..", "a/../b", "a\x01b", "a/\x7f", "x/\xff"};
  for (const std::string& path : paths) {
    // Child() directly and not At(), which turns "" into Base() itself, a valid location. Making
    // the reference must not fail; the fault belongs to the operation.
    const DatabaseReference at = Base().Child(path);
    Pending<void> write = Done(at.SetBool(true));
    EXPECT_TRUE(write.IsFaulted()) << Quoted(path);
    EXPECT_NE(write.Error().find("invalid database path"), std::string::npos) << write.Error();
    Pending<DataSnapshot> read = at.Get();
    read.Wait();
    EXPECT_TRUE(read.IsFaulted()) << Quoted(path);
  }
  EXPECT_EQ(ReadAll(), before);
}

TEST_P(DatabaseTest, ScalarsRoundTrip) {
  struct Case {
    std::function<Pending<void>(const DatabaseReference&)> write;
    Json value;
    std::string text;
  };
  const Case cases[] = {
      {[](auto& at) { return at.SetBool(true); }, true, "true"},
      {[](auto& at) { return at.SetBool(false); }, false, "false"},
      {[](auto& at) { return at.SetInt(-5); }, -5, "-5"},
      {[](auto& at) { return at.SetInt(INT32_MAX); }, INT32_MAX, "2147483647"},
      {[](auto& at) { return at.SetString("1.2.0"); }, "1.2.0", "1.2.0"},
      {[](auto& at) { return at.SetString("say \"hi\"\n"); }, "say \"hi\"\n", "say \"hi\"\n"},
      {[](auto& at) { return at.SetString(""); }, "", ""},
      {[](auto& at) { return at.SetRawJson("1.5"); }, 1.5, "1.5"},
  };
  // All cases write the same location, so each also replaces a value that may be of another type.
  for (const Case& c : cases) {
    ASSERT_TRUE(Done(c.write(At("value"))).IsSucceeded());
    const DataSnapshot snapshot = Snapshot("value");
    // The empty string must exist: its text "" is the same as that of a missing value, and only
    // Exists() tells the two apart.
    EXPECT_TRUE(snapshot.Exists());
    EXPECT_EQ(snapshot.Value(), c.value);
    EXPECT_EQ(snapshot.ValueAsText(), c.text);
    // Unlike the text, the raw JSON keeps quotes and escapes: 1.2.0 as text is "1.2.0" here.
    EXPECT_EQ(snapshot.GetRawJsonValue(), c.value.dump());
  }
  EXPECT_FALSE(Snapshot("missing").Exists());
  EXPECT_EQ(Snapshot("missing").GetRawJsonValue(), "null");
  EXPECT_EQ(Snapshot("missing").ValueAsText(), "");
}

TEST_P(DatabaseTest, RawJsonReplacesTheWholeSubtreeAndNothingBesideIt) {
  WriteJson("users/u1", R"({"name": "Guest", "gold": 25, "deck": [1, 2, 3, 4]})");
  WriteJson("users/u2", R"({"name": "Other"})");
  WriteJson("users/u1", R"({"name": "New"})");
  EXPECT_EQ(Read("users"), Json::parse(R"({"u1": {"name": "New"}, "u2": {"name": "Other"}})"));
  // Writing null deletes the location.
  WriteJson("users/u1", "null");
  EXPECT_EQ(Read("users"), Json::parse(R"({"u2": {"name": "Other"}})"));
  // An empty object stores nothing. With u1 already gone, users has no child left and so ceases to
  // exist itself.
  WriteJson("users/u2", "{}");
  EXPECT_FALSE(Snapshot("users").Exists());
}

TEST_P(DatabaseTest, ArraysBecomeIndexedChildren) {
  WriteJson("u", R"({"deck": [1, 2, 3], "cards": [{"level": 1, "cardsCount": 1}, {"level": 0, "cardsCount": 0}]})");
  EXPECT_EQ(Read("u/deck/1"), 2);
  EXPECT_EQ(Read("u/cards/1/level"), 0);
  // An index is an ordinary path segment: writing deck/1 changes [1, 2, 3] to [1, 9, 3], and the
  // result still reads as an array.
  ASSERT_TRUE(Done(At("u").Child("deck/1").SetInt(9)).IsSucceeded());
  ASSERT_TRUE(Done(At("u/cards/0/level").SetInt(2)).IsSucceeded());
  EXPECT_EQ(Read("u"), Json::parse(R"({"cards": [{"cardsCount": 1, "level": 2}, {"cardsCount": 0, "level": 0}],
                                       "deck": [1, 9, 3]})"));
  // Twelve elements: "10" and "11" sort before "2" as text, the array keeps its order.
  WriteJson("long", "[0,1,2,3,4,5,6,7,8,9,10,11]");
  EXPECT_EQ(Read("long"), Json::parse("[0,1,2,3,4,5,6,7,8,9,10,11]"));
  // Keys that are not exactly 0 … n-1 stay an object.
  WriteJson("sparse", R"({"0": "a", "2": "c"})");
  EXPECT_TRUE(Read("sparse").is_object());
}

TEST_P(DatabaseTest, WritingBelowAScalarTurnsItIntoAnObject) {
  ASSERT_TRUE(Done(At("a").SetInt(5)).IsSucceeded());
  // Reading below a scalar succeeds and finds nothing; Snapshot() would fail the test on a faulted
  // read.
  EXPECT_FALSE(Snapshot("a/b").Exists());
  // The 5 at "a" has to go, since a location holds either a value or children. The missing "b" in
  // between comes into being with the write.
  ASSERT_TRUE(Done(At("a/b/c").SetBool(true)).IsSucceeded());
  EXPECT_EQ(Read("a"), Json::parse(R"({"b": {"c": true}})"));
  // The same at the root.
  WriteJson("", "7");
  EXPECT_EQ(ReadAll(), 7);
  ASSERT_TRUE(Done(At("x").SetInt(1)).IsSucceeded());
  EXPECT_EQ(ReadAll(), Json::parse(R"({"x": 1})"));
}

TEST_P(DatabaseTest, APathWithASharedPrefixIsNotPartOfTheSubtree) {
  // In byte order '-' comes just before '/' (with '.' between) and '0' right after it, so "a-c"
  // and "a0" lie close on both sides of the "a/…" paths. A replacement that matched the bare
  // prefix "a", or a range one step too wide, would delete them.
  WriteJson("", R"({"a": {"b": 1}, "a-c": 2, "a0": 3, "ab": 4})");
  WriteJson("a", R"({"z": 0})");
  EXPECT_EQ(ReadAll(), Json::parse(R"({"a": {"z": 0}, "a-c": 2, "a0": 3, "ab": 4})"));
  EXPECT_EQ(Read("a"), Json::parse(R"({"z": 0})"));
}

TEST_P(DatabaseTest, RefusedJsonFaultsAndWritesNothing) {
  WriteJson("keep", R"({"n": 1})");
  // Well-formed JSON, refused for its nesting of 100 arrays alone.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  const std::string texts[] = {"", "{", "[1,", "nope", "{\"a\": 1} x", R"({"a/b": 1})", R"({"": 1})",
                               R"({"..": 1})", R"({"a\u0001": 1})", deep};
  for (const std::string& text : texts) {
    Pending<void> write = Done(At("keep").SetRawJson(text));
    EXPECT_TRUE(write.IsFaulted()) << text;
    EXPECT_FALSE(write.Error().empty());
  }
  EXPECT_EQ(ReadAll(), Json::parse(R"({"keep": {"n": 1}})"));
}

TEST_P(DatabaseTest, OperationsCompleteInTheOrderTheyWereStarted) {
  std::vector<Pending<void>> writes;
  for (int i = 0; i < 200; ++i) writes.push_back(At("counter").SetInt(i));
  Pending<DataSnapshot> read = At("counter").Get();  // not waiting for the writes
  read.Wait();
  // Only the read was waited for. Since it was started last, all 200 writes must have ended by
  // now; one still pending would fail here.
  for (const Pending<void>& write : writes) EXPECT_TRUE(write.IsSucceeded());
  EXPECT_EQ(read.Result().Value(), 199);
}

TEST_P(DatabaseTest, TheServerTimestampIsTheCurrentTimeInMilliseconds) {
  using namespace std::chrono;
  // Whole milliseconds, like the stamp, so the inclusive bounds below hold even when everything
  // happens within one millisecond. There is no tolerance: the back end's clock must agree with
  // this one.
  const auto now = [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); };
  const std::int64_t before = now();
  ASSERT_TRUE(Done(At("users/u/registrationTime").SetServerTimestamp()).IsSucceeded());
  const Json stamp = Read("users/u/registrationTime");
  ASSERT_TRUE(stamp.is_number_integer());
  EXPECT_GE(stamp.get<std::int64_t>(), before);
  EXPECT_LE(stamp.get<std::int64_t>(), now());
}

TEST_P(DatabaseTest, AnUpdateWritesAllItsLocationsInTheirOrder) {
  WriteJson("u", R"({"gold": 25, "gem": 5, "cards": [{"level": 1, "cardsCount": 1}], "name": "Guest"})");
  // Paths are relative to "u", and what is not named stays: "name" is untouched, and cards/0 keeps
  // its level of 1 while cardsCount becomes 7.
  const Pending<void> update = Done(At("u").Update({
      {"gold", Json(5)},
      {"cards/0/cardsCount", Json(7)},
      {"deck", RawJson{"[1, 9]"}},
      {"gem", Json(1)},
      {"gem", Json(2)},  // a later write at the same place wins
      {"stamp", ServerTimestamp{}},
  }));
  ASSERT_TRUE(update.IsSucceeded()) << update.Error();
  Json stored = Read("u");
  EXPECT_TRUE(stored["stamp"].is_number_integer());
  // The stamp's value cannot be foretold, so it is checked by type and removed before the exact
  // comparison.
  stored.erase("stamp");
  EXPECT_EQ(stored, Json::parse(R"({"cards": [{"cardsCount": 7, "level": 1}], "deck": [1, 9], "gem": 2, "gold": 5,
                                     "name": "Guest"})"));
}

TEST_P(DatabaseTest, ARefusedPartOfAnUpdateWritesNoneOfIt) {
  WriteJson("u", R"({"gold": 25, "gem": 5})");
  struct Case {
    const char* refused;
    DatabaseWrite write;
  };
  const Case cases[] = {
      {"a malformed path", {"a//b", Json(1)}},
      {"invalid JSON text", {"deck", RawJson{"[1,"}}},
      {"a member name that is no segment", {"deck", RawJson{R"({"a/b": 1})"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    // The refused write stands between two good ones, so neither stopping at the fault nor
    // skipping the bad part would pass: gold must still be 25 and gem 5.
    const Pending<void> update = Done(At("u").Update({{"gold", Json(0)}, c.write, {"gem", Json(0)}}));
    EXPECT_TRUE(update.IsFaulted());
    EXPECT_FALSE(update.Error().empty());
    EXPECT_EQ(Read("u"), Json::parse(R"({"gem": 5, "gold": 25})"));
  }
}

TEST_P(DatabaseTest, AFaultInjectedAtOneLocationOfAnUpdateFaultsAllOfIt) {
  WriteJson("u", R"({"gold": 25, "gem": 5})");
  // A fault set for Set also strikes a location inside an Update. Path() includes the account's
  // node on the server, so the fault meets the right place on both back ends.
  Faults().Set(CloudOperation::Set, FaultAction::Fault("database or disk is full"), At("u/gem").Path());
  const Pending<void> update = Done(At("u").Update({{"gold", Json(0)}, {"gem", Json(0)}}));
  EXPECT_TRUE(update.IsFaulted());
  EXPECT_EQ(update.Error(), "database or disk is full");
  EXPECT_EQ(Read("u"), Json::parse(R"({"gem": 5, "gold": 25})"));
}

TEST_P(DatabaseTest, TheTreeSurvivesReopening) {
  WriteJson("users/u1", R"({"name": "Guest", "deck": [1, 2, 3, 4]})");
  // On the server this makes a new client without signing in again, while `base` still names the
  // first account's node, so the read relies on the account being kept in the data folder.
  Reopen();
  EXPECT_EQ(Read("users/u1"), Json::parse(R"({"deck": [1, 2, 3, 4], "name": "Guest"})"));  // members by name
}

TEST_F(EmbeddedDatabaseTest, AKilledWriterLeavesTheLastCommittedTree) {
  cloud.reset();  // the child opens the file alone
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    Cloud writer(file);
    // The child never leaves this loop and so never runs the rest of the test; only the parent's
    // SIGKILL ends it. Both members carry the same number, so a half-written state would show as
    // two different ones.
    for (int n = 1;; ++n) {
      writer.database().Root().Child("state").SetRawJson(R"({"n": )" + std::to_string(n) + R"(, "copy": )" +
                                                         std::to_string(n) + "}").Wait();
      // The `!` uses the result of write(), which GCC would otherwise warn about despite the cast
      // to void.
      if (n == 20) (void)!write(ready[1], "r", 1);
    }
  }
  // With the parent's copy of the write end closed, a child that dies early gives end of file (got
  // == 0) instead of a read that blocks forever.
  close(ready[1]);
  char signal = 0;
  const ssize_t got = read(ready[0], &signal, 1);  // 20 writes are committed; the child keeps writing
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Checked only after the kill and the wait, so that a failure here leaves no child running.
  ASSERT_EQ(got, 1);
  ASSERT_TRUE(WIFSIGNALED(status));

  cloud = std::make_unique<Cloud>(file);
  const Json state = Read("state");
  ASSERT_TRUE(state.is_object()) << state.dump();
  // More than 20 is normal, as the child goes on writing until the signal arrives.
  EXPECT_GE(state["n"].get<int>(), 20);
  EXPECT_EQ(state["n"], state["copy"]);
  ASSERT_TRUE(Done(At("state/n").SetInt(0)).IsSucceeded());  // and it takes writes again
}

TEST_F(EmbeddedDatabaseTest, ADamagedFileIsSetAsideAndAFreshOneStarted) {
  cloud.reset();
  std::filesystem::remove(file);
  const std::string garbage(4096, 'x');
  // The temporary stream closes at the end of this statement, so the garbage is in the file before
  // the cloud opens it.
  std::ofstream(file) << garbage;
  Engine::LogCapture log;
  cloud = std::make_unique<Cloud>(file);
  WriteJson("a", "1");
  const std::vector<std::string> logged = log.texts();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("is damaged"), std::string::npos) << logged[0];
  EXPECT_EQ(Read("a"), 1);
  int asideFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with("cloud.sqlite.damaged-")) {
      ++asideFiles;
      std::ifstream in(entry.path());
      // The file set aside must hold the old bytes unchanged.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    }
  }
  EXPECT_EQ(asideFiles, 1);
}

// Rows stored by an earlier or damaged program: each one the tree cannot hold is left out of reads, with a log
// line, and nothing below a read recurses deeper than the allowed paths.
TEST_F(EmbeddedDatabaseTest, StoredValuesTheTreeCannotHoldAreLeftOutOfReads) {
  std::string deepPath = "deep";
  for (int i = 0; i < 30000; ++i) deepPath += "/a";
  struct Row {
    std::string path, value;
    bool read;
  };
  const Row rows[] = {
      {deepPath, "1", false},
      {"nested", std::string(30000, '[') + std::string(30000, ']'), false},
      {"big", "1e400", false},
      {"text", "not json", false},
      {"object", R"({"a": 1})", false},
      {"a//b", "1", false},
      {"s", "1", true},
      {"s/t", "2", false},
      {"ok/x", "5", true},
  };
  cloud.reset();
  {
    SqliteConnection db(file);
    // Straight into the table, past the checks that a write through the database would meet.
    for (const Row& row : rows) db.Prepare("INSERT INTO nodes (path, value) VALUES (?1, ?2)").Bind(1, row.path).Bind(2, row.value).Run();
  }
  cloud = std::make_unique<Cloud>(file);
  Engine::LogCapture log;
  EXPECT_EQ(ReadAll(), Json::parse(R"({"ok": {"x": 5}, "s": 1})"));
  int leftOut = 0;
  for (const std::string& line : log.texts()) leftOut += line.find("is left out of the read") != std::string::npos;
  // One line for each row left out: the deep path, the nested arrays, the number beyond a double's
  // range, the text that is no JSON, the object, the empty segment, and s/t, whose parent "s" is a
  // scalar.
  EXPECT_EQ(leftOut, 7);
  EXPECT_EQ(Read("deep"), nullptr);
  EXPECT_EQ(Read("ok"), Json::parse(R"({"x": 5})"));
}

// Damage found when the file is opened or by a later operation: the file is set aside as it is, a new one takes
// every value SQLite can still read from it, and the operation that met the damage goes on on the new file.
TEST_F(EmbeddedDatabaseTest, ADamagedFileIsSetAsideAndWhatCanBeReadIsTakenOver) {
  struct Case {
    bool whileOpen;  // a page garbled while the file is open is found by an operation rather than at opening
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.whileOpen ? "while open" : "at opening");
    cloud.reset();  // closed before its files go: two clouds on one file would lock each other out
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(entry.path());
    cloud = std::make_unique<Cloud>(file);
    const std::string filler(300, 'f');
    // About 120 kB in some 30 pages, so that the middle of the file holds filler and not the
    // user's row.
    for (int i = 0; i < 400; ++i) WriteJson("filler/" + std::to_string(1000 + i), Json(filler).dump());
    WriteJson("users/u1", R"({"name": "Oriel", "gold": 725})");
    cloud.reset();  // everything is in the file itself now
    if (c.whileOpen) {
      cloud = std::make_unique<Cloud>(file);
      cloud->Settle();  // opened and checked before the damage
    }
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    const std::size_t pages = std::filesystem::file_size(file) / 4096;
    // Integer division gives a page boundary: with 31 pages it is page 15, at byte 61440. Exactly
    // one page is overwritten and the file keeps its size.
    bytes.seekp(static_cast<std::streamoff>(pages / 2 * 4096));
    bytes << std::string(4096, '\x5a');
    bytes.close();
    Engine::LogCapture log;
    if (c.whileOpen) {
      // Another writer's commit makes the open connection read the file again instead of its cached pages.
      SqliteConnection other(file);
      other.Execute("INSERT OR REPLACE INTO accounts (slot, user_id, display_name) VALUES (1, 'a', 'b')");
    } else {
      cloud = std::make_unique<Cloud>(file);
    }
    const Json filled = Read("filler");  // meets the damage, if it was not found at opening
    EXPECT_GT(filled.size(), 100u) << "most rows are taken over";
    // Fewer than 400 proves that the garbled page really cost some rows.
    EXPECT_LT(filled.size(), 400u);
    EXPECT_EQ(Read("users/u1"), Json::parse(R"({"gold": 725, "name": "Oriel"})"));
    ASSERT_TRUE(Done(At("users/u1/gold").SetInt(726)).IsSucceeded());
    const std::vector<std::string> logged = log.texts();
    // One line for the read and the write together: the damage is dealt with once, and later
    // operations find a sound file.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("is damaged"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("values that could still be read"), std::string::npos) << logged[0];
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      // A write-ahead log may be set aside under the same prefix; it is not counted as a database.
      asideFiles += entry.path().filename().string().starts_with("cloud.sqlite.damaged-") &&
                    entry.path().extension() != ".sqlite-wal";
    }
    EXPECT_GE(asideFiles, 1);
    Reopen();
    EXPECT_EQ(Read("users/u1/gold"), 726) << "the new file is sound";
  }
}

}  // namespace
}  // namespace Services::Testing
