#pragma once
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Server {

// At most `perMinute` events a minute for each key (a client), counted in windows of one minute. Memory stays
// bounded: windows that have ended are dropped as new keys come.
class RateLimit {
 public:
  explicit RateLimit(int perMinute) : _perMinute(perMinute) {}

  // Counts one event for `key`; nothing when it is allowed, else the seconds until the key may try again.
  std::optional<int> Refusal(const std::string& key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Window {
    Clock::time_point start;
    int count = 0;
  };

  int _perMinute;
  std::mutex _mutex;
  std::unordered_map<std::string, Window> _windows;
  std::size_t _pruneAt = 1024;
};

}  // namespace Server
