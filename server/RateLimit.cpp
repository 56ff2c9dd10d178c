/*
 * Counts events per key in one-minute windows; one mutex spans the sweep, the lookup and the
 * count.
 */
#include "server/RateLimit.h"

namespace Server {

namespace {

constexpr std::chrono::seconds MINUTE{60};

}  // namespace

std::optional<int> RateLimit::Refusal(const std::string& key) {
  const Clock::time_point now = Clock::now();
  std::lock_guard lock(_mutex);
  if (_windows.size() >= _pruneAt) {
    std::erase_if(_windows, [&](const auto& entry) { return now - entry.second.start >= MINUTE; });
    // With 3000 live windows left, the next sweep waits for 6000, so sweeps stay rare as keys
    // grow.
    _pruneAt = std::max<std::size_t>(1024, 2 * _windows.size());
  }
  Window& window = _windows[key];
  if (now - window.start >= MINUTE) window = Window{now, 0};
  if (window.count < _perMinute) {
    ++window.count;
    return std::nullopt;
  }
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(window.start + MINUTE - now).count());
}

}  // namespace Server
