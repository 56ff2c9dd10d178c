#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "services/cloud/RemoteCloud.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDataFolder.h"

namespace Server::Testing {
namespace {

// HAProxy with the deployment's own configuration in front of server processes: TLS ends there with a throwaway
// certificate for 127.0.0.1, and it sends requests only to servers whose readiness check answers. Its runtime
// socket tells which servers it counts as up.
class Balancer {
 public:
  explicit Balancer(const std::vector<std::string>& serverPorts) {
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-balancer-XXXXXX").string();
    _folder = ::mkdtemp(pattern.data());
    certificate = (_folder / "tls.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -addext "
        "subjectAltName=IP:127.0.0.1 -keyout " +
        (_folder / "key.pem").string() + " -out " + (_folder / "cert.pem").string() + " 2>/dev/null && cat " +
        (_folder / "cert.pem").string() + " " + (_folder / "key.pem").string() + " > " + certificate;
    if (std::system(make.c_str()) != 0) {
      std::filesystem::remove_all(_folder);
      throw std::runtime_error("no throwaway certificate");
    }
    std::ifstream shipped(HAPROXY_CONFIG);
    std::stringstream config;
    config << shipped.rdbuf() << "\nglobal\n    stats socket " << (_folder / "admin.sock").string() << " level admin\n";
    std::ofstream(_folder / "haproxy.cfg") << config.str();
    const int port = FreePort();
    url = "https://127.0.0.1:" + std::to_string(port);
    _pid = fork();
    if (_pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      setenv("VALDRENN_LISTEN", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
      setenv("VALDRENN_CERTIFICATE", certificate.c_str(), 1);
      setenv("VALDRENN_SERVER_1", ("127.0.0.1:" + serverPorts.at(0)).c_str(), 1);
      setenv("VALDRENN_SERVER_2", ("127.0.0.1:" + serverPorts.at(1)).c_str(), 1);
      execlp("haproxy", "haproxy", "-db", "-q", "-f", (_folder / "haproxy.cfg").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Balancer() {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
  Balancer(const Balancer&) = delete;
  Balancer& operator=(const Balancer&) = delete;

  // Waits until the balancer counts `server` ("one" or "two") as up (or down); false after ten seconds.
  bool Await(const std::string& server, bool up) {
    for (int tries = 0; tries < 200; ++tries) {
      std::istringstream state(Ask("show servers state servers"));
      // "be_id be_name srv_id srv_name srv_addr srv_op_state ...", srv_op_state 2 for running, 0 for stopped
      for (std::string line; std::getline(state, line);) {
        std::istringstream fields(line);
        std::string backendId, backend, id, name, address, operational;
        fields >> backendId >> backend >> id >> name >> address >> operational;
        if (name == server && operational == (up ? "2" : "0")) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string url, certificate;

 private:
  static int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
  }
  // One command on the runtime socket and its whole answer ("" while HAProxy is not up yet).
  std::string Ask(const std::string& command) const {
    const int local = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (_folder / "admin.sock").string();
    std::copy(path.begin(), path.end(), address.sun_path);
    std::string answer;
    if (::connect(local, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(local, (command + "\n").c_str(), command.size() + 1, MSG_NOSIGNAL) > 0) {
      char chunk[4096];
      for (ssize_t got; (got = ::recv(local, chunk, sizeof chunk, 0)) > 0;)
        answer.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(local);
    return answer;
  }

  std::filesystem::path _folder;
  pid_t _pid = -1;
};

// A game's client plays through the balancer over TLS. A server whose database does not answer fails its readiness
// and gets nothing; once it serves, the other one drains on SIGTERM and stops. Every write succeeds throughout,
// and the profile holds the last one.
TEST(BehindABalancer, APlayerIsServedOverTlsByTheServersThatAreReady) {
  const std::string conninfo = ClusterSetting("conninfo");
  const std::vector<std::string> settings{"--trusted-proxy", "127.0.0.1", "--deadline-ms", "500"};
  auto one = std::make_unique<ServerProcess>(conninfo, "0", settings);
  auto two = std::make_unique<ServerProcess>("host=127.0.0.1 port=1 dbname=none", "0", settings);
  Balancer balancer({one->port, two->port});
  ASSERT_TRUE(balancer.Await("one", true));
  ASSERT_TRUE(balancer.Await("two", false)) << "its process runs, but its database is out of reach";
  setenv("SSL_CERT_FILE", balancer.certificate.c_str(), 1);  // the throwaway certificate is the one trusted

  Engine::Testing::TempDataFolder data;
  Services::RemoteCloud cloud(balancer.url, data.path() / Services::AccountFile::FILE_NAME);
  Services::Pending<Services::CloudUser> signIn = cloud.SignInAnonymously();
  signIn.Wait();
  ASSERT_TRUE(signIn.IsSucceeded()) << signIn.Error();
  const Services::DatabaseReference gold = cloud.database().Root().Child("users/" + signIn.Result().userId + "/gold");

  std::atomic<int> written{0};
  std::vector<std::string> failures;
  std::jthread player([&](std::stop_token stop) {
    for (int n = 1; !stop.stop_requested(); ++n) {
      Services::Pending<void> write = gold.SetInt(n);
      write.Wait();
      if (!write.IsSucceeded()) failures.push_back(write.Error());
      written = n;
    }
  });
  const auto awaitWrites = [&](int more) {
    for (const int until = written + more; written < until;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  awaitWrites(50);
  const std::string port = two->port;
  two.reset();
  two = std::make_unique<ServerProcess>(conninfo, port, settings);
  EXPECT_TRUE(balancer.Await("two", true));
  awaitWrites(50);
  EXPECT_EQ(one->Terminate(), 0);
  EXPECT_TRUE(balancer.Await("one", false));
  awaitWrites(50);
  player.request_stop();
  player.join();
  EXPECT_TRUE(failures.empty()) << failures.size() << " writes failed, the first: " << failures.front();

  Services::Pending<Services::DataSnapshot> read = gold.Get();
  read.Wait();
  ASSERT_TRUE(read.IsSucceeded()) << read.Error();
  EXPECT_EQ(read.Result().Value(), written.load());
  unsetenv("SSL_CERT_FILE");
}

}  // namespace
}  // namespace Server::Testing
