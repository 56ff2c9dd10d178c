#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Json.h"
#include "tests/support/RawHttp.h"
#include "tests/support/TestServer.h"

namespace Server::Testing {
namespace {

using Engine::Json;

const std::string JSON_TYPE = "Content-Type: application/json\r\n";

// What an attacker sends, in raw bytes, to a server with its default limits; a normal player's requests come
// from an address of their own.
class AttackTest : public ::testing::Test {
 protected:
  struct Player {
    std::string token, profile;
  };

  static std::string Auth(const std::string& token) { return "Authorization: Bearer " + token + "\r\n"; }

  // Serves the test's requests from a server of its own with `settings` instead of the shared one.
  void Serve(ServerSettings settings) {
    _own = std::make_unique<TestServer>(ClusterSetting("conninfo"), 0, std::move(settings));
    server = _own.get();
  }
  int Port() const { return server->port(); }

  // One request on a fresh connection from `from`; fails the test when no answer comes.
  RawResponse Ask(const std::string& request, const std::string& from = "127.0.0.1") {
    RawConnection connection(Port(), from);
    connection.Send(request);
    std::optional<RawResponse> answer = connection.Receive();
    EXPECT_TRUE(answer) << "no answer from " << from << " to " << request.substr(0, 60);
    return answer.value_or(RawResponse{});
  }
  static std::string Write(const Player& player, const Json& body) {
    return RawRequest("POST", "/v1/write", JSON_TYPE + Auth(player.token), body.dump());
  }
  static std::string WriteValue(const Player& player, const std::string& member, const Json& value) {
    return Write(player, Json{{"path", player.profile + "/" + member}, {"value", value}});
  }
  Player NewPlayer(const std::string& from = "127.0.0.1") {
    const RawResponse made = Ask(RawRequest("POST", "/v1/accounts", JSON_TYPE, "{}"), from);
    EXPECT_EQ(made.status, 201) << made.body;
    const Json account = Json::parse(made.body, nullptr, false);
    if (!account.is_object() || !account.contains("token")) return {};
    Player player{account["token"], "users/" + account["userId"].get<std::string>()};
    EXPECT_EQ(Ask(Write(player, Json{{"path", player.profile}, {"raw", R"({"gold": 25})"}}), from).status, 200);
    return player;
  }
  Json ReadProfile(const Player& player, const std::string& from = "127.0.0.1") {
    const RawResponse read = Ask(
        RawRequest("POST", "/v1/read", JSON_TYPE + Auth(player.token), Json{{"path", player.profile}}.dump()), from);
    EXPECT_EQ(read.status, 200) << read.body;
    return Json::parse(read.body, nullptr, false).value("value", Json());
  }
  // A normal player's whole round, each answer within the game's own timeout.
  void ExpectServed(const std::string& from) {
    const Player player = NewPlayer(from);
    EXPECT_EQ(Ask(WriteValue(player, "gold", 40), from).status, 200);
    EXPECT_EQ(ReadProfile(player, from), Json::parse(R"({"gold": 40})"));
  }

  TestServer* server = &TestServer::Shared();

 private:
  std::unique_ptr<TestServer> _own;
};

TEST_F(AttackTest, OversizedRequestsAreRefusedHoweverTheyAreSentAndStoreNothing) {
  const Player player = NewPlayer();
  const std::string big = Json{{"path", player.profile + "/name"}, {"value", std::string(1 << 20, 'x')}}.dump();
  // A body of exactly 64 KiB + 1 bytes.
  const auto named = [&](std::size_t length) {
    return Json{{"path", player.profile + "/name"}, {"value", std::string(length, 'x')}}.dump();
  };
  const std::string onePast = named(64 * 1024 + 1 - named(0).size());
  const std::string headerLines = [] {
    std::string lines;
    for (int i = 0; i < 2000; ++i) lines += "X-Pad-" + std::to_string(i) + ": " + std::string(10000, 'h') + "\r\n";
    return lines;
  }();
  std::string manyHeaders;
  for (int i = 0; i < 100; ++i) manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"a chunked body of 1 MiB", ChunkedRequest("/v1/write", JSON_TYPE + Auth(player.token), big), 413},
      {"a chunked body of 10 MiB",
       ChunkedRequest("/v1/write", JSON_TYPE + Auth(player.token),
                      Json{{"path", player.profile + "/name"}, {"value", std::string(10 << 20, 'x')}}.dump()),
       413},
      {"a chunked body one byte over the limit", ChunkedRequest("/v1/write", JSON_TYPE + Auth(player.token), onePast),
       413},
      {"a sized body of 1 MiB", RawRequest("POST", "/v1/write", JSON_TYPE + Auth(player.token), big), 413},
      {"20 MB of headers", RawRequest("POST", "/v1/write", JSON_TYPE + Auth(player.token) + headerLines, "{}"), 431},
      {"one header of 100 KB",
       RawRequest("POST", "/v1/write", JSON_TYPE + "X-Pad: " + std::string(100000, 'h') + "\r\n", "{}"), 431},
      {"100 header lines", RawRequest("POST", "/v1/write", JSON_TYPE + Auth(player.token) + manyHeaders, "{}"), 431},
      {"a write sent as text",
       RawRequest("POST", "/v1/write", "Content-Type: text/plain\r\n" + Auth(player.token),
                  Json{{"path", player.profile + "/gold"}, {"value", 1}}.dump()),
       415},
      {"a write with no content type",
       RawRequest("POST", "/v1/write", Auth(player.token),
                  Json{{"path", player.profile + "/gold"}, {"value", 1}}.dump()),
       415},
      {"an account made by a web page's form",
       RawRequest("POST", "/v1/accounts", "Content-Type: application/x-www-form-urlencoded\r\n", "a=1"), 415},
  };
  for (const Case& c : cases) {
    const RawResponse answer = Ask(c.request);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body.substr(0, 200);
    EXPECT_TRUE(Json::parse(answer.body, nullptr, false).contains("error")) << c.what;
  }
  EXPECT_TRUE(ReadProfile(player) == Json::parse(R"({"gold": 25})")) << ReadProfile(player).dump().substr(0, 200);
}

TEST_F(AttackTest, AnAccountHoldsOneProfileWithinItsQuota) {
  const Player player = NewPlayer(), other = NewPlayer();
  // Another profile id, whether new or another player's, is refused.
  EXPECT_EQ(Ask(Write(player, Json{{"path", "users/aNewId12"}, {"raw", "{}"}})).status, 403);
  EXPECT_EQ(Ask(Write(player, Json{{"path", other.profile + "/gold"}, {"value", 1}})).status, 403);
  EXPECT_EQ(ReadProfile(other), Json::parse(R"({"gold": 25})"));

  // Bytes: 60 KB writes fill the profile until one is refused; that one stores nothing.
  int stored = 0;
  RawResponse refused;
  for (; stored < 101; ++stored) {
    refused = Ask(WriteValue(player, "blob/" + std::to_string(stored), std::string(60000, 'b')));
    if (refused.status != 200) break;
  }
  EXPECT_EQ(refused.status, 413) << refused.body;
  EXPECT_NE(refused.body.find("bytes"), std::string::npos) << refused.body;
  EXPECT_LT(stored, 101);
  EXPECT_EQ(ReadProfile(player)["blob"].size(), static_cast<std::size_t>(stored));
  // Values: one write of 2500 small leaves, well within the bytes.
  const RawResponse many =
      Ask(Write(other, Json{{"path", other.profile + "/many"}, {"value", std::vector<int>(2500, 1)}}));
  EXPECT_EQ(many.status, 413);
  EXPECT_NE(many.body.find("values"), std::string::npos) << many.body;
  EXPECT_EQ(ReadProfile(other), Json::parse(R"({"gold": 25})"));
}

// A server that checked the account before its profile was bound elsewhere knows nothing of the binding: the
// database refuses the second profile all the same.
TEST_F(AttackTest, AnAccountBoundByAnotherServerGetsNoSecondProfile) {
  TestServer elsewhere;
  const RawResponse made = Ask(RawRequest("POST", "/v1/accounts", JSON_TYPE, "{}"));
  const Json account = Json::parse(made.body);
  const Player player{account["token"], "users/" + account["userId"].get<std::string>()};
  RawConnection there(elsewhere.port());
  there.Send(RawRequest("POST", "/v1/read", JSON_TYPE + Auth(player.token), R"({"path": "version"})"));
  ASSERT_EQ(there.Receive()->status, 200);  // it remembers the account, not bound yet
  ASSERT_EQ(Ask(WriteValue(player, "gold", 1)).status, 200);
  there.Send(RawRequest("POST", "/v1/write", JSON_TYPE + Auth(player.token),
                        Json{{"path", "users/aSecondId1/gold"}, {"value", 1}}.dump()));
  const std::optional<RawResponse> second = there.Receive();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 403) << second->body;
}

TEST_F(AttackTest, AccountCreationsFromOneAddressAreLimited) {
  const std::string flood = "127.0.0.5";
  int made = 0;
  RawResponse refused;
  for (int i = 0; i < 200; ++i) {
    // A forwarded address from a peer that is not a trusted proxy changes nothing.
    refused = Ask(
        RawRequest("POST", "/v1/accounts", JSON_TYPE + "X-Forwarded-For: 10.1.2." + std::to_string(i) + "\r\n", "{}"),
        flood);
    if (refused.status != 201) break;
    ++made;
  }
  EXPECT_EQ(refused.status, 429) << refused.body;
  EXPECT_TRUE(refused.headers.contains("retry-after"));
  EXPECT_EQ(made, ServerSettings{}.accountsPerMinute);
  EXPECT_EQ(Ask(RawRequest("POST", "/v1/accounts", JSON_TYPE, "{}"), "127.0.0.6").status, 201);
}

TEST_F(AttackTest, BehindATrustedProxyTheForwardedAddressIsTheClient) {
  ServerSettings settings = TestSettings();
  settings.accountsPerMinute = 3;
  settings.http.trustedProxies = {"127.0.0.9"};
  Serve(settings);
  const auto create = [&](const std::string& forwarded) {
    return Ask(RawRequest("POST", "/v1/accounts", JSON_TYPE + "X-Forwarded-For: " + forwarded + "\r\n", "{}"),
               "127.0.0.9")
        .status;
  };
  // Entries before the proxy's own are whatever the client claimed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(create("10.0.0." + std::to_string(i) + ", 10.9.9.9"), 201);
  EXPECT_EQ(create("10.0.0.7, 10.9.9.9"), 429);
  EXPECT_EQ(create("10.9.9.8"), 201) << "another client of the proxy";
}

TEST_F(AttackTest, SlowAndIdleSocketsDoNotStopANormalPlayer) {
  // Slow sockets send a header byte at a time, from ten addresses; idle ones keep a finished request's connection.
  std::vector<std::unique_ptr<RawConnection>> slow, idle;
  for (int i = 0; i < 100; ++i) {
    slow.push_back(std::make_unique<RawConnection>(Port(), "127.0.1." + std::to_string(i % 10 + 1)));
    slow.back()->Send("POST /v1/accounts HTTP/1.1\r\n");
  }
  for (int i = 0; i < 100; ++i) {
    idle.push_back(std::make_unique<RawConnection>(Port(), "127.0.2." + std::to_string(i % 10 + 1)));
    idle.back()->Send(RawRequest("POST", "/v1/accounts", JSON_TYPE, "{}"));
    ASSERT_TRUE(idle.back()->Receive());
  }
  std::atomic<bool> stop{false};
  std::thread dribble([&] {
    while (!stop) {
      for (auto& connection : slow) connection->Send("X");
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  ExpectServed("127.0.0.2");
  stop = true;
  dribble.join();
}

TEST_F(AttackTest, ConnectionsOverTheLimitsAreRefused) {
  struct Case {
    const char* what;
    int maxConnections;
    std::function<std::string(int)> from;  // the address of the n-th connection
    int status;
  };
  const Case cases[] = {
      {"one address", 10000, [](int) { return std::string("127.0.3.1"); }, 429},
      {"in all", 40, [](int n) { return "127.0.4." + std::to_string(n % 200 + 1); }, 503},
  };
  for (const Case& c : cases) {
    ServerSettings settings = TestSettings();
    settings.http.maxConnections = c.maxConnections;
    Serve(settings);
    std::vector<std::unique_ptr<RawConnection>> held;
    std::optional<RawResponse> refused;
    for (int i = 0; i < 300 && !refused; ++i) {
      held.push_back(std::make_unique<RawConnection>(Port(), c.from(i)));
      refused = held.back()->Receive(std::chrono::milliseconds(i < 10 ? 50 : 5));
    }
    ASSERT_TRUE(refused) << c.what << ": 300 connections held";
    EXPECT_EQ(refused->status, c.status) << c.what;
    EXPECT_TRUE(refused->headers.contains("retry-after")) << c.what;
    EXPECT_TRUE(held.front()->IsOpen()) << c.what;
    held.pop_back();
    if (c.status == 429) ExpectServed("127.0.3.2");
  }
}

TEST_F(AttackTest, RequestsThatDoNotComeInTimeAreAnswered408AndIdleConnectionsClose) {
  ServerSettings settings = TestSettings();
  settings.http.headerTimeout = settings.http.bodyTimeout = settings.http.idleTimeout = std::chrono::milliseconds(300);
  Serve(settings);
  struct Case {
    const char* what;
    std::string sent;
    std::optional<int> status;  // nothing: closed without an answer
  };
  const Case cases[] = {
      {"headers that never end", "POST /v1/accounts HTTP/1.1\r\nHost: 127.0.0.1\r\n", 408},
      {"a body that never ends",
       "POST /v1/accounts HTTP/1.1\r\nHost: 127.0.0.1\r\n" + JSON_TYPE + "Content-Length: 100\r\n\r\n{\"a\"", 408},
      {"a connection that sends nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    RawConnection connection(Port());
    connection.Send(c.sent);
    const std::optional<RawResponse> answer = connection.Receive();
    EXPECT_EQ(answer ? std::optional(answer->status) : std::nullopt, c.status) << c.what;
    EXPECT_FALSE(connection.IsOpen(RawConnection::ANSWER_WAIT)) << c.what;
  }
  RawConnection kept(Port());
  kept.Send(RawRequest("POST", "/v1/accounts", JSON_TYPE, "{}"));
  ASSERT_TRUE(kept.Receive());
  EXPECT_FALSE(kept.IsOpen(RawConnection::ANSWER_WAIT)) << "an idle kept-alive connection";
}

}  // namespace
}  // namespace Server::Testing
