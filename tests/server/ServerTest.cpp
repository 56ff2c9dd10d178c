/*
 * Tests the server's HTTP interface and its behaviour when it or PostgreSQL goes down. The
 * ServerTest cases send requests through the fixture's client, compare the status, and read the
 * profile or the tables back to see what was really stored. The ServerFailures cases start a
 * server of their own, because they kill it or restart its database. There the checks compare what
 * was acknowledged before the failure with what is stored or answered after it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <string>

#include "server/Secrets.h"
#include "services/cloud/RemoteCloud.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDataFolder.h"

namespace Server::Testing {
namespace {

using Engine::Json;

// Raw HTTP against the shared test server, as any program on the network could send it.
class ServerTest : public ::testing::Test {
 protected:
  // The result is empty when no answer arrived, so it has to be tested before its status or body
  // is used where that can happen.
  httplib::Result Send(const std::string& endpoint, const std::string& body, const httplib::Headers& headers = {}) {
    return client->Post(endpoint.c_str(), headers, body, "application/json");
  }
  static httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }
  Json NewAccount() {
    const httplib::Result made = Send("/v1/accounts", "{}");
    EXPECT_TRUE(made && made->status == 201);
    return Json::parse(made->body);
  }
  // The value at `path` as the owner reads it.
  Json Read(const std::string& token, const std::string& path) {
    const httplib::Result read = Send("/v1/read", Json{{"path", path}}.dump(), Bearer(token));
    EXPECT_TRUE(read && read->status == 200) << (read ? read->body : "no answer");
    return read ? Json::parse(read->body)["value"] : Json();
  }

  // GoogleTest builds a new fixture for each test, so a test may point this client at another
  // server without affecting the next one. All helpers send through it.
  std::unique_ptr<httplib::Client> client = std::make_unique<httplib::Client>(TestServer::Shared().url());
};

// Sends requests that must each be refused with the listed status and a non-empty "error" text,
// then checks that the profile and the version are as they were before.
TEST_F(ServerTest, RefusedRequestsGetAClearErrorAndChangeNothing) {
  const Json owner = NewAccount(), other = NewAccount();
  const std::string profile = "users/" + owner["userId"].get<std::string>();
  const std::string token = owner["token"], otherToken = other["token"];
  ASSERT_EQ(Send("/v1/write", Json{{"path", profile}, {"raw", R"({"gold": 25, "name": "Guest"})"}}.dump(), Bearer(token))->status, 200);
  // The version lives on the shared server, so its value is read here rather than assumed.
  const Json versionBefore = Read(token, "version");

  const auto write = [&](const std::string& path, const Json& value) {
    return Json{{"path", path}, {"value", value}}.dump();
  };
  // An update whose first write is sound: only the rest can refuse it.
  const auto update = [&](const Json& second) {
    // The profile holds gold 25. If this first write were applied although the second is refused,
    // the final comparison would find 0.
    return Json{{"writes", {Json{{"path", profile + "/gold"}, {"value", 0}}, second}}}.dump();
  };
  const std::string otherProfile = "users/" + other["userId"].get<std::string>();
  struct Case {
    const char* what;
    std::string endpoint, body;
    httplib::Headers headers;
    int status;
  };
  // 401 answers credentials that are not accepted, 403 a valid account that may not touch the
  // path, 400 a malformed request. A wrong operator key gives 401 even beside a valid token, so
  // the server must not fall back to the token. An update across two profiles is 400, not 403,
  // since an update may cover only one.
  const Case cases[] = {
      {"no token", "/v1/read", Json{{"path", profile}}.dump(), {}, 401},
      {"a wrong token", "/v1/write", write(profile + "/gold", 1), Bearer("0123abcd"), 401},
      {"a wrong operator key", "/v1/write", write("version", "9"), {{"X-Operator-Key", "guess"}}, 401},
      {"a wrong operator key with a valid token", "/v1/write", write(profile + "/gold", 1),
       {{"X-Operator-Key", "guess"}, {"Authorization", "Bearer " + token}}, 401},
      {"another account reads", "/v1/read", Json{{"path", profile}}.dump(), Bearer(otherToken), 403},
      {"another account writes", "/v1/write", write(profile + "/gold", 999999), Bearer(otherToken), 403},
      {"another account replaces", "/v1/write", write(profile, nullptr), Bearer(otherToken), 403},
      {"version without the key", "/v1/write", write("version", "9"), Bearer(token), 403},
      {"a path outside the rules", "/v1/write", write("leaderboard/top", 1), Bearer(token), 403},
      {"the whole tree", "/v1/read", Json{{"path", ""}}.dump(), Bearer(token), 403},
      {"a probe that is not a bool", "/v1/write", write("check_connection/3", "yes"), Bearer(token), 400},
      {"a malformed path", "/v1/write", write(profile + "//gold", 1), Bearer(token), 400},
      {"a path that climbs", "/v1/write", write(profile + "/../x/gold", 1), Bearer(token), 400},
      {"not JSON", "/v1/write", "{\"path\": ", Bearer(token), 400},
      {"not an object", "/v1/write", "[1]", Bearer(token), 400},
      {"no path", "/v1/write", R"({"value": 1})", Bearer(token), 400},
      {"two values", "/v1/write", Json{{"path", profile + "/gold"}, {"value", 1}, {"raw", "2"}}.dump(), Bearer(token),
       400},
      {"invalid raw JSON", "/v1/write", Json{{"path", profile}, {"raw", "{\"gold\": "}}.dump(), Bearer(token), 400},
      {"a bad member name", "/v1/write", Json{{"path", profile}, {"raw", R"({"a/b": 1})"}}.dump(), Bearer(token), 400},
      {"an oversized body", "/v1/write", write(profile + "/name", std::string(100 * 1024, 'x')), Bearer(token), 413},
      {"no such endpoint", "/v1/delete", "{}", Bearer(token), 404},
      {"an update of another account's profile", "/v1/update", update({{"path", profile + "/gem"}, {"value", 0}}),
       Bearer(otherToken), 403},
      {"an update across two profiles", "/v1/update", update({{"path", otherProfile + "/gold"}, {"value", 0}}),
       Bearer(token), 400},
      {"an update that writes the version", "/v1/update", update({{"path", "version"}, {"value", "9"}}), Bearer(token),
       403},
      {"an update with a malformed path", "/v1/update", update({{"path", profile + "//gem"}, {"value", 0}}),
       Bearer(token), 400},
      {"an update with a bad member name", "/v1/update", update({{"path", profile}, {"raw", R"({"a/b": 1})"}}),
       Bearer(token), 400},
      {"an update's write that is not an object", "/v1/update", update(Json(5)), Bearer(token), 400},
      {"an update without writes", "/v1/update", R"({"writes": []})", Bearer(token), 400},
      {"an update whose writes are no list", "/v1/update", R"({"writes": {}})", Bearer(token), 400},
  };
  for (const Case& c : cases) {
    const httplib::Result answer = Send(c.endpoint, c.body, c.headers);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, c.status) << c.what << ": " << answer->body;
    // With exceptions turned off, a body that is not JSON parses to a discarded value. That is no
    // object, so the check below fails with the case's name instead of throwing.
    const Json body = Json::parse(answer->body, nullptr, false);
    EXPECT_TRUE(body.is_object() && body["error"].is_string() && !body["error"].get<std::string>().empty())
        << c.what << ": " << answer->body;
  }
  EXPECT_EQ(Read(token, profile), Json::parse(R"({"gold": 25, "name": "Guest"})"));
  EXPECT_EQ(Read(token, "version"), versionBefore);
}

// First stores three kinds of value in one update, then sends updates that mix a sound write with
// something refused and checks that nothing of them stays.
TEST_F(ServerTest, AnUpdateWritesEveryPathOfOneProfileOrNone) {
  const Json account = NewAccount(), other = NewAccount();
  const std::string profile = "users/" + account["userId"].get<std::string>();
  const std::string theirs = "users/" + other["userId"].get<std::string>();
  const std::string token = account["token"];
  const auto update = [&](const Json& writes) {
    return Send("/v1/update", Json{{"writes", writes}}.dump(), Bearer(token));
  };
  // The account's first change binds its profile, as a single write would.
  const httplib::Result first = update(Json::array({{{"path", profile + "/gold"}, {"value", 5}},
                                                    {{"path", profile + "/x"}, {"raw", R"({"a": 1})"}},
                                                    {{"path", profile + "/t"}, {"serverTimestamp", true}}}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200) << first->body;
  EXPECT_EQ(first->body, "{}");
  const Json stored = Read(token, profile);
  EXPECT_EQ(stored["gold"], 5);
  EXPECT_EQ(stored["x"], Json::parse(R"({"a": 1})"));
  // The server picks the timestamp, so only its type can be checked.
  EXPECT_TRUE(stored["t"].is_number_integer());

  // Leads the lists that hold any sound write. The stored gold is 5, so a 7 afterwards would mean
  // that part of a refused update was applied.
  const Json gold7 = {{"path", profile + "/gold"}, {"value", 7}};
  struct Case {
    const char* what;
    Json writes;
    int status;
  };
  // The status depends on what stands beside the sound write: a shared node such as the version is
  // 403, while another profile or a connection probe is 400. The last case splits 1200 + 1200 =
  // 2400 numbers over two writes, because the limit applies to the update as a whole.
  const Case cases[] = {
      {"another account's profile among them", Json::array({gold7, {{"path", theirs + "/gold"}, {"value", 1}}}), 400},
      {"a malformed path among them", Json::array({gold7, {{"path", profile + "//gold"}, {"value", 1}}}), 400},
      {"a shared node among them", Json::array({gold7, {{"path", "version"}, {"value", "9"}}}), 403},
      {"a connection probe among them", Json::array({gold7, {{"path", "check_connection/1"}, {"value", true}}}), 400},
      {"a write without a value", Json::array({gold7, {{"path", profile + "/gem"}}}), 400},
      {"no writes", Json::array(), 400},
      {"writes that are not objects", Json::array({gold7, 3}), 400},
      {"more values than the profile may hold, together",
       Json::array({gold7,
                    {{"path", profile + "/a"}, {"value", std::vector<int>(1200, 1)}},
                    {{"path", profile + "/b"}, {"value", std::vector<int>(1200, 1)}}}),
       413},
  };
  for (const Case& c : cases) {
    const httplib::Result answer = update(c.writes);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, c.status) << c.what << ": " << answer->body;
  }
  // The comparison takes in the whole profile, the timestamp in "t" included, so a second stamp
  // would be noticed too.
  EXPECT_EQ(Read(token, profile), stored) << "a refused update changes nothing";
  EXPECT_EQ(Send("/v1/update", R"({"writes": "x"})", Bearer(token))->status, 400);
}

TEST_F(ServerTest, TheOperatorsKeyWritesTheVersionThatEveryAccountReads) {
  const std::string database = FreshDatabase();  // the games in other tests read the shared server's version
  TestServer own(database);
  // Has to come before NewAccount, which sends through this client: the account must exist in the
  // new server's database for its token to work there.
  client = std::make_unique<httplib::Client>(own.url());
  const Json account = NewAccount();
  // A random version cannot match one that was there already, so reading it back proves the write.
  const std::string version = "9." + NewSecret(4);
  // The request carries no account's token; the operator key alone is enough to write the version.
  const httplib::Result set = Send("/v1/write", Json{{"path", "version"}, {"value", version}}.dump(),
                                   {{"X-Operator-Key", TEST_OPERATOR_KEY}});
  ASSERT_TRUE(set);
  EXPECT_EQ(set->status, 200) << set->body;
  EXPECT_EQ(Read(account["token"], "version"), version);

  // Each device's connection check is a write of its account's own row, never of a row shared by every player.
  const httplib::Result probe =
      Send("/v1/write", Json{{"path", "check_connection/4"}, {"value", true}}.dump(), Bearer(account["token"]));
  EXPECT_EQ(probe->status, 200) << probe->body;
  PostgresConnection db(database);
  // The path check_connection/4 ends up as slot 4 in the row of the account that sent it.
  EXPECT_EQ(*db.Execute("SELECT slot FROM connection_checks WHERE account_id = $1", {account["userId"]}).Get(0, 0),
            "4");
  // A probe stored like ordinary data would appear here as a node whose path begins with "check".
  EXPECT_EQ(*db.Execute("SELECT count(*) FROM nodes WHERE path LIKE 'check%'", {}).Get(0, 0), "0");
}

// Looks into the accounts table itself: the token's SHA-256 must be found in exactly one row, and
// the token as the client holds it in none.
TEST_F(ServerTest, TokensAreKeptOnlyAsTheirHash) {
  const Json account = NewAccount();
  const std::string token = account["token"];
  EXPECT_GE(token.size(), 64u);
  PostgresConnection db(ClusterSetting("conninfo"));
  const auto count = [&](const std::string& sql, const std::string& value) {
    return *db.Execute(sql, {value}).Get(0, 0);
  };
  EXPECT_EQ(count("SELECT count(*) FROM accounts WHERE token_hash = $1", Sha256Hex(token)), "1");
  // strpos gives 0 when the text does not occur, so a row counts only if the plain token stands
  // somewhere in the three joined columns.
  EXPECT_EQ(count("SELECT count(*) FROM accounts WHERE strpos(token_hash || account_id || display_name, $1) > 0", token), "0");
}

// The writes in flight when the server dies are updates of three locations each: none of them lands by halves.
TEST(ServerFailures, AServerKilledDuringWritesLosesNothingCommittedAndLeavesNoHalfWrite) {
  // Keeps the account file, so it has to outlive both clouds: the one opened after the restart
  // takes its account from here.
  Engine::Testing::TempDataFolder data;
  const std::string conninfo = ClusterSetting("conninfo");
  auto process = std::make_unique<ServerProcess>(conninfo, "0");
  const auto open = [&](const std::string& url) {
    return std::make_unique<Services::RemoteCloud>(url, data.path() / Services::AccountFile::FILE_NAME);
  };
  std::unique_ptr<Services::RemoteCloud> cloud = open(process->url);
  Services::Pending<Services::CloudUser> signIn = cloud->SignInAnonymously();
  signIn.Wait();
  ASSERT_TRUE(signIn.IsSucceeded()) << signIn.Error();
  const Services::DatabaseReference state = cloud->database().Root().Child("users/" + signIn.Result().userId + "/state");
  const auto cardsOf = [](int n) {
    Json cards = Json::array();
    for (int i = 0; i < 200; ++i) cards.push_back({{"level", n}, {"cardsCount", n}});
    return cards;
  };
  // One number is repeated in "n", in "copy" and in all 200 cards, so a record put together from
  // two writes shows two different numbers.
  const auto record = [&](int n) { return Json{{"n", n}, {"cards", cardsOf(n)}, {"copy", n}}.dump(); };
  // These twenty writes are awaited one by one, so each is acknowledged before the server dies,
  // and 20 is the lowest number that may be found afterwards.
  int committed = 0;
  for (; committed < 20; ++committed) {
    Services::Pending<void> write = state.SetRawJson(record(committed + 1));
    write.Wait();
    ASSERT_TRUE(write.IsSucceeded()) << write.Error();
  }
  std::vector<Services::Pending<void>> inFlight;
  // Forty updates, 21 to 60, are started without waiting for their answers, so that the kill can
  // fall among them.
  for (int n = 21; n <= 60; ++n) {
    inFlight.push_back(
        state.Update({{"n", Json(n)}, {"cards", Services::RawJson{cardsOf(n).dump()}}, {"copy", Json(n)}}));
  }
  // Gives some updates time to reach the server, yet must be too short for all forty: if every one
  // finished before the kill, none would fault and the check below would fail.
  usleep(20 * 1000);
  process->Kill();
  // Must come before the checks on the pending writes, which expect each to be completed, whether
  // it succeeded or faulted.
  cloud->Settle();
  EXPECT_TRUE(std::any_of(inFlight.begin(), inFlight.end(), [](auto& w) { return w.IsFaulted(); }))
      << "a write to a dead server faults";
  for (const auto& write : inFlight) EXPECT_TRUE(write.IsCompleted());

  // The old process must be dead by now: the new one takes over the port before the assignment
  // destroys the old object.
  process = std::make_unique<ServerProcess>(conninfo, process->port);  // the same address again
  cloud = open(process->url);  // and the same account, from the data folder
  Services::Pending<Services::DataSnapshot> read =
      cloud->database().Root().Child(state.Path()).Get();
  read.Wait();
  ASSERT_TRUE(read.IsSucceeded()) << read.Error();
  const Json stored = read.Result().Value();
  ASSERT_TRUE(stored.is_object()) << stored.dump();
  const int n = stored["n"];
  // A number above 20 is fine: an update can be committed although the server died before
  // answering it. With 33 stored, "copy" and every card's level must be 33 as well.
  EXPECT_GE(n, committed);
  EXPECT_EQ(stored["copy"], n);
  ASSERT_EQ(stored["cards"].size(), 200u);
  for (const Json& card : stored["cards"]) EXPECT_EQ(card["level"], n);
}

// The server keeps running while its database restarts. The cluster belongs to this test, because
// a restart would cut off whatever else uses a shared one.
TEST(ServerFailures, TheServerReconnectsAfterPostgresRestarts) {
  OwnCluster cluster;
  TestServer server(cluster.conninfo);
  httplib::Client client(server.url());
  // Gives -1 when no answer comes, so a dropped request fails the comparison instead of reading an
  // empty result.
  const auto status = [&](const char* endpoint) {
    const httplib::Result answer = client.Post(endpoint, "{}", "application/json");
    return answer ? answer->status : -1;
  };
  // Makes the server use its database before the restart, so that it has a connection to lose.
  EXPECT_EQ(status("/v1/accounts"), 201);
  ASSERT_EQ(cluster.Do("restart"), 0);
  // The very first request after the restart has to succeed, so the reconnecting must not cost the
  // client an error. The second shows that the server goes on working.
  EXPECT_EQ(status("/v1/accounts"), 201);
  EXPECT_EQ(status("/v1/accounts"), 201);
}

}  // namespace
}  // namespace Server::Testing
