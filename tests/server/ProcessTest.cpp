/*
 * Runs the server as separate processes and checks what has to hold across them: a revoked account
 * is refused by each one, and a write acknowledged before SIGTERM is stored. Requests go over
 * RawConnection, so a closed connection shows up as a missing answer. Both tests finish by reading
 * the profiles through a ProfileStore of their own, without asking a server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Json.h"
#include "tests/support/RawHttp.h"
#include "tests/support/ServerProcess.h"

namespace Server::Testing {
namespace {

using Engine::Json;

const std::string JSON_TYPE = "Content-Type: application/json\r\n";

// The profile is the path "users/" followed by the account's id; the tests drop those six
// characters with substr(6) where the store wants the bare id.
struct Player {
  std::string accountId, token, profile;
};

// Empty both when the request cannot be sent and when no answer comes back. The caller owns the
// connection and can go on using it for further requests.
std::optional<RawResponse> Ask(RawConnection& connection, const std::string& endpoint, const Json& body,
                               const std::string& token = "") {
  if (!connection.Send(RawRequest("POST", endpoint,
                                  JSON_TYPE + (token.empty() ? "" : "Authorization: Bearer " + token + "\r\n"),
                                  body.dump()))) {
    return std::nullopt;
  }
  return connection.Receive();
}

Player NewPlayer(int port) {
  RawConnection connection(port);
  const std::optional<RawResponse> made = Ask(connection, "/v1/accounts", Json::object());
  EXPECT_TRUE(made && made->status == 201);
  const Json account = Json::parse(made ? made->body : "{}");
  Player player{account.value("userId", ""), account.value("token", ""), "users/" + account.value("userId", "")};
  EXPECT_EQ(Ask(connection, "/v1/write", Json{{"path", player.profile + "/gold"}, {"value", 25}}, player.token)->status,
            200);
  return player;
}

// Gives 0 when no answer arrives, which ends a loop that waits for the status to stop being 200.
int ReadStatus(int port, const Player& player) {
  RawConnection connection(port);
  const std::optional<RawResponse> read = Ask(connection, "/v1/read", Json{{"path", player.profile}}, player.token);
  return read ? read->status : 0;
}

TEST(ServerProcesses, ARevokedAccountIsRefusedByEveryProcessWithinItsCacheTime) {
  const std::string conninfo = ClusterSetting("conninfo");
  ServerProcess one(conninfo, "0", {"--account-cache-seconds", "1"}),
      two(conninfo, "0", {"--account-cache-seconds", "1"});
  const Player player = NewPlayer(std::stoi(one.port));
  ASSERT_EQ(ReadStatus(std::stoi(one.port), player), 200);  // both processes remember the account now
  ASSERT_EQ(ReadStatus(std::stoi(two.port), player), 200);

  // The command is given the database and no server address, so the running processes have to
  // notice the revocation themselves.
  const std::string revoke = std::string("VALDRENN_DATABASE='") + conninfo + "' " + SERVER_BINARY + " revoke " +
                             player.accountId + " >/dev/null";
  ASSERT_EQ(std::system(revoke.c_str()), 0);
  for (const ServerProcess* process : {&one, &two}) {
    int status = 0;
    // Asks until the status is no longer 200, at most 100 times with 100 ms between, about ten
    // seconds against a cache time of one second.
    for (int tries = 0; tries < 100 && (status = ReadStatus(std::stoi(process->port), player)) == 200; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 401) << "the process on port " << process->port << " still serves the revoked account";
  }
  ProfileStore store(conninfo, StoreSettings{});
  EXPECT_EQ(store.Now(store.Read(player.profile.substr(6), std::nullopt, player.profile)),
            Json::parse(R"({"gold": 25})"))
      << "the profile stays";
}

// Players write on kept-alive connections while the server gets SIGTERM: every request it took is answered,
// every write it acknowledged is in the database, and it ends with status 0.
TEST(ServerProcesses, SigtermAnswersTheRequestsInFlightAndLosesNoAcknowledgedWrite) {
  const std::string conninfo = ClusterSetting("conninfo");
  auto server = std::make_unique<ServerProcess>(conninfo, "0");
  const int port = std::stoi(server->port);
  struct Writer {
    Player player;
    std::vector<int> acknowledged;
    std::vector<std::string> refused;
  };
  std::vector<Writer> writers;
  for (int i = 0; i < 8; ++i) writers.push_back({NewPlayer(port), {}, {}});
  std::atomic<int> written{0};
  std::vector<std::thread> threads;
  // The vector is complete before the first thread starts: a later push_back could move the
  // writers that the threads hold by reference.
  for (Writer& writer : writers) {
    threads.emplace_back([&writer, &written, port] {
      try {
        auto connection = std::make_unique<RawConnection>(port);
        for (int n = 0;; ++n) {
          // Each number gets a node of its own, so a lost write leaves a gap that no later write
          // covers.
          const Json write{{"path", writer.player.profile + "/w/n" + std::to_string(n)}, {"value", n}};
          std::optional<RawResponse> answer = Ask(*connection, "/v1/write", write, writer.player.token);
          // The unanswered number is not sent again: continue moves on to n + 1, and since it was
          // never acknowledged, the final check does not ask for it.
          if (!answer) {  // the server closed the connection: a new one, until it takes none
            connection = std::make_unique<RawConnection>(port);
            continue;
          }
          if (answer->status == 200) {
            writer.acknowledged.push_back(n);
            ++written;
          } else {
            writer.refused.push_back(std::to_string(answer->status) + " " + answer->body);
          }
        }
      } catch (const std::runtime_error&) {
        // connection refused: the server has stopped
      }
    });
  }
  while (written < 200) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server->Terminate(), 0);
  for (std::thread& thread : threads) thread.join();

  ProfileStore store(conninfo, StoreSettings{});
  for (const Writer& writer : writers) {
    // While stopping, the server may close a connection without an answer, but an answer with an
    // error status fails the test.
    EXPECT_TRUE(writer.refused.empty()) << writer.refused.front();
    const Json stored =
        *store.Now(store.Read(writer.player.profile.substr(6), std::nullopt, writer.player.profile + "/w"));
    // The numbers start at 0, so the default -1 for a missing node never equals an expected value.
    for (int n : writer.acknowledged)
      EXPECT_EQ(stored.value("n" + std::to_string(n), -1), n) << "write " << n << " lost";
  }
}

}  // namespace
}  // namespace Server::Testing
