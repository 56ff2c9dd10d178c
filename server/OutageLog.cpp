/*
 * Logs one line when an outage starts and one when it ends, with `_down` changed only under the
 * mutex.
 */
#include "server/OutageLog.h"

#include <cstdio>

#include "server/ServerLog.h"

namespace Server {

void OutageLog::Failed(const std::string& reason) {
  std::lock_guard lock(_mutex);
  ++_failed;
  if (_down) return;
  _down = true;
  _since = std::chrono::steady_clock::now();
  // The count starts afresh with this request, so three failures are reported as 3.
  _failed = 1;
  ServerLog("the database is unavailable (" + reason + "); requests that need it are answered 503 until it is back");
}

void OutageLog::Ended() {
  std::lock_guard lock(_mutex);
  // Served looks at `_down` without the lock, so several callers may arrive; the first one logs.
  if (!_down) return;
  _down = false;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - _since).count());
  ServerLog("the database is back after " + std::string(seconds) + " s; " + std::to_string(_failed) +
            " requests were answered 503 meanwhile");
}

}  // namespace Server
