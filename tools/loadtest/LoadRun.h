#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace LoadTest {

// Where the clients keep their profiles: the profile server at `url`, or (no url) the embedded database, one
// file per client as on every install. On the server, each player goes through the game's own client (a worker
// thread of its own), or, `raw`, sends the same requests on a kept-alive connection of its own, from loopback
// addresses of 16 players each (127.2.x.y), which measures the server rather than the client.
struct Target {
  std::optional<std::string> url;
  std::filesystem::path folder;  // the clients' data folders go below it
  bool raw = false;
};

struct LevelResult {
  int clients = 0;
  long writes = 0;     // profile writes that succeeded while the clock ran
  long failures = 0;   // operations that faulted or were cancelled
  std::string firstError;
  double seconds = 0;  // how long the clients wrote
  double p50Ms = 0, p99Ms = 0;
  double WritesPerSecond() const { return seconds > 0 ? static_cast<double>(writes) / seconds : 0; }
};

// Plays `clients` players at once. Each signs in, runs the start-up sequence (connection probe, version read, a
// new profile and its registration time), then writes its profile as its battles would (gold, experience,
// rating, a card's copies) until `duration` has passed: `writesPerSecond` a client on a steady beat, or as fast
// as its answers come with 0. Latency is from the start of a write to its completion.
LevelResult RunLevel(const Target& target, int clients, int writesPerSecond, std::chrono::milliseconds duration);

}  // namespace LoadTest
