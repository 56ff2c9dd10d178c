#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace Server {

// Tells the log when the database stops serving and when it takes writes again: one line each, however many
// requests fail in between (their number is in the second line).
class OutageLog {
 public:
  // A request found the database unavailable for `reason` (the whole story, as the log may hold it).
  void Failed(const std::string& reason);
  // The database took a write.
  void Served() {
    if (_down.load(std::memory_order_relaxed)) Ended();
  }

 private:
  void Ended();

  std::atomic<bool> _down{false};
  std::mutex _mutex;
  std::chrono::steady_clock::time_point _since;
  long _failed = 0;
};

}  // namespace Server
