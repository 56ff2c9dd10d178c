#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/json/Json.h"
#include "tests/support/RawHttp.h"
#include "tests/support/ServerProcess.h"

namespace Server::Testing {
namespace {

using Engine::Json;

const std::string JSON_TYPE = "Content-Type: application/json\r\n";

// A player's requests against a server process, each on a fresh connection and each answered within the game's
// own answer timeout (RawConnection::ANSWER_WAIT), or the test fails.
struct Client {
  int port;
  std::string token, profile;

  RawResponse Ask(const std::string& endpoint, const Json& body) const {
    RawConnection connection(port);
    connection.Send(RawRequest(
        "POST", endpoint, JSON_TYPE + (token.empty() ? "" : "Authorization: Bearer " + token + "\r\n"), body.dump()));
    std::optional<RawResponse> answer = connection.Receive();
    EXPECT_TRUE(answer) << endpoint << " was not answered in time";
    return answer.value_or(RawResponse{});
  }
  RawResponse Write(const std::string& member, const Json& value) const {
    return Ask("/v1/write", Json{{"path", profile + "/" + member}, {"value", value}});
  }
  static Client SignedIn(int port) {
    Client client{port, "", ""};
    const RawResponse made = client.Ask("/v1/accounts", Json::object());
    EXPECT_EQ(made.status, 201) << made.body;
    const Json account = Json::parse(made.body, nullptr, false);
    client.token = account.value("token", "");
    client.profile = "users/" + account.value("userId", "");
    EXPECT_EQ(client.Write("gold", 25).status, 200);
    return client;
  }
};

// The "error" text of an answer's body; "" when there is none.
std::string ErrorOf(const RawResponse& answer) {
  const Json body = Json::parse(answer.body, nullptr, false);
  const auto error = body.is_object() ? body.find("error") : body.end();
  return error != body.end() && error->is_string() ? error->get<std::string>() : "";
}

// How many of `lines` mention the database.
int DatabaseLines(const std::vector<std::string>& lines) {
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [](const std::string& line) { return line.find("database") != std::string::npos; }));
}

// A database that cannot take writes, by each way it happens. While it lasts every write, probe and new account
// is answered 503 with a message well within the game's timeout, the server logs it once, and it serves again
// once the database is back.
TEST(DatabaseOutages, EachIsAnswered503InTimeLoggedOnceAndOutlived) {
  struct Case {
    const char* what;
    std::function<void(OwnCluster&, Client&)> start, end;
    const char* reason;  // what the answers say
  };
  // A setting of the whole cluster, in force in every session before its next statement: once a new session
  // sees it, the cluster has passed the reload on to every session.
  const auto set = [](OwnCluster& cluster, const std::string& value) {
    PostgresConnection(cluster.conninfo).ExecuteScript("ALTER SYSTEM SET default_transaction_read_only = " + value);
    PostgresConnection(cluster.conninfo).ExecuteScript("SELECT pg_reload_conf()");
    for (int tries = 0; tries < 200; ++tries) {
      if (*PostgresConnection(cluster.conninfo).Execute("SHOW default_transaction_read_only", {}).Get(0, 0) == value) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    FAIL() << "the cluster did not take default_transaction_read_only = " << value;
  };
  const Case cases[] = {
      {"PostgreSQL stopped with SIGSTOP", [](OwnCluster& cluster, Client&) { ASSERT_EQ(cluster.Do("freeze"), 0); },
       [](OwnCluster& cluster, Client&) { ASSERT_EQ(cluster.Do("thaw"), 0); }, "in time"},
      {"a read-only database", [&](OwnCluster& cluster, Client&) { set(cluster, "on"); },
       [&](OwnCluster& cluster, Client&) { set(cluster, "off"); }, "read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OwnCluster cluster;
    ServerProcess server(cluster.conninfo, "0", {"--deadline-ms", "1000"});
    Client player = Client::SignedIn(std::stoi(server.port));
    server.NewLogLines();
    c.start(cluster, player);
    for (int i = 0; i < 2; ++i) {
      for (const RawResponse& answer : {player.Write("gold", 30 + i),
                                        player.Ask("/v1/write", Json{{"path", "check_connection/3"}, {"value", true}}),
                                        Client{player.port, "", ""}.Ask("/v1/accounts", Json::object())}) {
        EXPECT_EQ(answer.status, 503) << answer.body;
        EXPECT_NE(ErrorOf(answer).find(c.reason), std::string::npos) << answer.body;
      }
    }
    c.end(cluster, player);
    EXPECT_EQ(player.Write("gold", 50).status, 200);
    const std::vector<std::string> log = server.NewLogLines();
    EXPECT_EQ(DatabaseLines(log), 2) << "one line when the outage begins, one when it ends; " << log.size() << " lines";
  }
}

// A small file system of the test's own (tmpfs), mounted while it lives; only root may mount one.
class SmallFileSystem {
 public:
  SmallFileSystem() {
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-full-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    // Owned by the cluster's user (nobody, when the tests run as root).
    mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=3m,uid=65534,gid=65534,mode=0700") == 0;
  }
  ~SmallFileSystem() {
    if (mounted) ::umount(path.c_str());
    std::filesystem::remove(path);
  }
  std::string path;
  bool mounted = false;
};

// A full disk: the nodes live on a small file system of their own, filled through the server itself.
TEST(DatabaseOutages, AFullDiskIsAnswered503AndLosesNothingStored) {
  SmallFileSystem small;
  if (!small.mounted)
    GTEST_SKIP() << "a small file system cannot be mounted here (needs root): " << std::strerror(errno);
  OwnCluster cluster;
  PostgresConnection database(cluster.conninfo);
  database.ExecuteScript("CREATE TABLESPACE small LOCATION '" + small.path + "'");
  database.ExecuteScript("ALTER TABLE nodes SET TABLESPACE small");
  database.ExecuteScript("ALTER INDEX nodes_pkey SET TABLESPACE small");
  ServerProcess server(cluster.conninfo, "0", {"--profile-bytes", "100000000", "--profile-nodes", "1000000"});
  Client player = Client::SignedIn(std::stoi(server.port));
  server.NewLogLines();
  int written = 0;
  RawResponse full;
  for (; written < 1000; ++written) {
    full = player.Write("filler/" + std::to_string(written), NewSecret(30000));  // hex: compresses poorly
    if (full.status != 200) break;
  }
  EXPECT_EQ(full.status, 503) << full.body;
  EXPECT_NE(ErrorOf(full).find("disk is full"), std::string::npos) << full.body;
  EXPECT_LT(written, 1000);
  EXPECT_EQ(player.Write("filler/more", NewSecret(30000)).status, 503);
  const RawResponse read = player.Ask("/v1/read", Json{{"path", player.profile + "/gold"}});
  EXPECT_EQ(read.status, 200);
  EXPECT_EQ(read.body, R"({"value":25})") << "the refused writes changed nothing";
  EXPECT_EQ(DatabaseLines(server.NewLogLines()), 1);
}

}  // namespace
}  // namespace Server::Testing
