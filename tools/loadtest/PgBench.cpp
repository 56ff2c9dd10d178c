/*
 * Measures the database alone by driving pgbench as a child process with a generated
 * one-transaction script. RunPgBench first inserts the accounts the script writes as, then puts
 * the script in a temporary file, forks, and collects the child's output through a pipe. The two
 * figures are picked out of that text by their labels. A failed account insert, temporary file,
 * pipe or pgbench run comes back in the result's error, while a connection string that does not
 * parse throws.
 */
#include "tools/loadtest/PgBench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <libpq-fe.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "server/Postgres.h"
#include "server/ProfileStore.h"

namespace LoadTest {

namespace {

// One battle write of client :client_id, as the server sends it to tree_write: users/pgbench<N>/gold.
std::string Script() {
  // The default quotas go into every call as literals.
  const Server::StoreSettings quotas;
  const std::string profile = "'pgbench' || :client_id";
  // Opens inside one SQL string literal and ends by reopening it, so it fits only between quotes.
  // For client 3 and gold 500 the JSON becomes
  // [["users/pgbench3/gold",["users","users/pgbench3"],[["users/pgbench3/gold","500"]]]].
  const std::string path = "users/pgbench' || :client_id || '";
  return "\\set gold random(0, 1000000)\n"
         "SELECT tree_write(" +
         profile + ", " + profile + ", " + profile + ", ('[[\"" + path + "/gold\",[\"users\",\"" + path + "\"],[[\"" +
         path + "/gold\",\"' || :gold || '\"]]]]')::json, " + std::to_string(quotas.profileBytes) + ", " +
         std::to_string(quotas.profileNodes) + ");\n";
}

// The newest pgbench of the installed PostgreSQL, else the one on the PATH.
std::string PgBenchProgram() {
  std::vector<std::filesystem::path> found;
  std::error_code ignored;
  // With the error code overload a missing folder gives an empty loop instead of an exception, and
  // the bare name is then left for execvp to find.
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
    if (std::filesystem::exists(version.path() / "bin/pgbench")) found.push_back(version.path() / "bin/pgbench");
  }
  std::sort(found.begin(), found.end());
  return found.empty() ? "pgbench" : found.back().string();
}

// The connection string as libpq's environment variables.
std::vector<std::string> Environment(const std::string& conninfo) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
  if (!options) {
    // libpq leaves the message null when it ran out of memory. The text is copied before PQfreemem
    // releases it.
    const std::string reason = error ? error : "out of memory";
    PQfreemem(error);
    throw std::runtime_error("the database's connection string is not valid: " + reason);
  }
  std::vector<std::string> environment;
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    // A null value means the string did not set that option, and a null envvar means libpq has no
    // variable for it. "host=db port=5433" becomes PGHOST=db and PGPORT=5433.
    if (option->val && option->envvar) environment.push_back(std::string(option->envvar) + "=" + option->val);
  }
  PQconninfoFree(options);
  return environment;
}

// Gives 0 when the label is absent, which RunPgBench counts as a failure for the throughput.
// strtod stops at the first character that is not part of the number, so a unit after it does no
// harm.
double NumberAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  return at == std::string::npos ? 0 : std::strtod(text.c_str() + at + label.size(), nullptr);
}

}  // namespace

PgBenchResult RunPgBench(const std::string& conninfo, int clients, int writesPerSecond, std::chrono::seconds duration) {
  PgBenchResult result;
  try {
    // pgbench numbers its clients from 0, so 4 clients need pgbench0 to pgbench3. Rows left by an
    // earlier level or run are kept.
    Server::PostgresConnection(conninfo).Execute(
        "INSERT INTO accounts (token_hash, account_id, display_name) SELECT 'pgbench' || i, 'pgbench' || i, "
        "'pgbench' FROM generate_series(0, $1::int - 1) AS i ON CONFLICT DO NOTHING",
        {std::to_string(clients)});
  } catch (const std::exception& error) {
    result.error = error.what();
    return result;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-pgbench-XXXXXX").string();
  // mkstemp overwrites the X's in place, so from here on the pattern is the real path of the
  // script.
  const int script = ::mkstemp(pattern.data());
  if (script < 0) return PgBenchResult{0, 0, "cannot make a temporary file"};
  ::close(script);
  // The unnamed stream is flushed and closed at the end of this statement, before pgbench opens
  // the file.
  std::ofstream(pattern) << Script();

  std::vector<std::string> arguments{
      PgBenchProgram(),
      "--no-vacuum",
      "--protocol=extended",
      "--client=" + std::to_string(clients),
      "--jobs=" +
          std::to_string(std::min<unsigned>(static_cast<unsigned>(clients), std::thread::hardware_concurrency())),
      "--time=" + std::to_string(duration.count()),
      "--file=" + pattern};
  // pgbench takes the rate for all clients together: 64 clients at 20 writes a second make 1280.
  if (writesPerSecond > 0) arguments.push_back("--rate=" + std::to_string(clients * writesPerSecond));
  // Parsed before the fork, so a bad connection string throws in this process and not in the
  // child.
  const std::vector<std::string> environment = Environment(conninfo);
  int output[2];
  if (::pipe(output) != 0) return PgBenchResult{0, 0, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(output[1], STDERR_FILENO);
    ::close(output[0]);
    // putenv keeps the pointer rather than a copy, so the strings must stay alive until execvp.
    for (const std::string& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(output[1]);
  std::string text;
  char chunk[4096];
  // Reads to the end of the output before waiting for the child, since a child blocked on a full
  // pipe would never exit. The end comes once no process holds the write end, which is why the
  // parent closes its own copy first.
  for (ssize_t got; (got = ::read(output[0], chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(got));
  ::close(output[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::filesystem::remove(pattern);
  result.transactionsPerSecond = NumberAfter(text, "tps = ");
  result.averageMs = NumberAfter(text, "latency average = ");
  // Exit status 127 is what the child returns when execvp fails. A clean exit without a throughput
  // also counts as a failure, so a result with no error has a rate that can be divided by.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || result.transactionsPerSecond == 0) {
    result.error = "pgbench failed: " + text.substr(0, 400);
  }
  return result;
}

}  // namespace LoadTest
