#pragma once
#include <chrono>
#include <string>

namespace LoadTest {

struct PgBenchResult {
  double transactionsPerSecond = 0;
  double averageMs = 0;
  std::string error;  // why it did not run, or "" when it did
};

// Runs pgbench against the server's database with the server's own write transaction: each of `clients`
// connections writes one value of its own profile per transaction through tree_write, as the server does for one
// battle write, its profile bound to an account of its own on the first one. `writesPerSecond` > 0 holds each
// client to that rate, as the load clients are. The connection string goes to pgbench in its environment, never
// on its command line.
PgBenchResult RunPgBench(const std::string& conninfo, int clients, int writesPerSecond, std::chrono::seconds duration);

}  // namespace LoadTest
