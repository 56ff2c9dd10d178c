#pragma once
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestServer.h"

namespace Server::Testing {

// A profile server in a process of its own (the built binary), so a test can signal or kill it and read its log.
class ServerProcess {
 public:
  // `arguments` follow "serve --listen 127.0.0.1:PORT" (0: a free port).
  ServerProcess(const std::string& conninfo, const std::string& listenPort, const std::vector<std::string>& arguments = {}) {
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe");
    _pid = fork();
    if (_pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test, however it ends
      dup2(output[1], STDERR_FILENO);
      close(output[0]);
      setenv("VALDRENN_DATABASE", conninfo.c_str(), 1);
      setenv("VALDRENN_OPERATOR_KEY", TEST_OPERATOR_KEY, 1);
      std::vector<std::string> words{SERVER_BINARY, "serve", "--listen", "127.0.0.1:" + listenPort};
      words.insert(words.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      execv(SERVER_BINARY, argv.data());
      _exit(127);
    }
    close(output[1]);
    _log = output[0];
    // "valdrenn-server: serving on 127.0.0.1:PORT"
    const std::string line = NextLogLine();
    const std::size_t colon = line.rfind(':');
    if (line.find("serving on") == std::string::npos) throw std::runtime_error("the server did not start: " + line);
    port = line.substr(colon + 1);
    url = "http://127.0.0.1:" + port;
    fcntl(_log, F_SETFL, O_NONBLOCK);
  }
  ~ServerProcess() {
    Kill();
    close(_log);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  void Kill() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
  }
  // Sends SIGTERM and waits for the process to end; gives its exit status (-1 when a signal ended it).
  int Terminate() {
    kill(_pid, SIGTERM);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Every line the server logged since the last call.
  std::vector<std::string> NewLogLines() {
    char chunk[4096];
    for (ssize_t got; (got = read(_log, chunk, sizeof chunk)) > 0;) _unread.append(chunk, static_cast<std::size_t>(got));
    std::vector<std::string> lines;
    for (std::size_t end; (end = _unread.find('\n')) != std::string::npos; _unread.erase(0, end + 1)) {
      lines.push_back(_unread.substr(0, end));
    }
    return lines;
  }

  std::string port, url;

 private:
  std::string NextLogLine() {
    std::string line;
    char c = 0;
    while (read(_log, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  pid_t _pid = -1;
  int _log = -1;
  std::string _unread;
};

// A throwaway PostgreSQL cluster of one test's own (tests/server/postgres.sh), for a test that stops, freezes or
// fills it; removed when the test ends however it ends.
class OwnCluster {
 public:
  OwnCluster()
      : _envFile(::testing::TempDir() + "cluster-" + std::to_string(getpid()) + "-" + NewSecret(4) + ".env") {
    // Given this process's id, the script removes the cluster even when the test ends without unwinding.
    if (Run("start " + _envFile + " " + SERVER_BINARY + " " + std::to_string(getpid())) != 0) {
      throw std::runtime_error("the test cluster did not start");
    }
    conninfo = ClusterSetting("conninfo", _envFile);
  }
  ~OwnCluster() { Run("stop " + _envFile); }
  OwnCluster(const OwnCluster&) = delete;
  OwnCluster& operator=(const OwnCluster&) = delete;

  // Runs `postgres.sh COMMAND ENV_FILE` (restart, freeze, thaw); gives its exit status.
  int Do(const std::string& command) { return Run(command + " " + _envFile); }

  std::string conninfo;

 private:
  static int Run(const std::string& arguments) { return std::system((std::string(POSTGRES_SCRIPT) + " " + arguments).c_str()); }

  std::string _envFile;
};

}  // namespace Server::Testing
