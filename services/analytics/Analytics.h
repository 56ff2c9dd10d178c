#pragma once
#include <string_view>

namespace Services {

// Game analytics: each event is one JSON line {"time": ISO-8601 UTC with milliseconds, "name": …} appended
// to FILE_NAME in the data folder. The file is written on a background thread, so logging never blocks the
// frame; what is queued is written before the program exits.
class Analytics {
 public:
  static constexpr const char* FILE_NAME = "analytics.log";

  static void LogEvent(std::string_view name);
  // Blocks until every event logged before the call is in the file.
  static void Flush();
};

}  // namespace Services
