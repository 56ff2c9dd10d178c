/*
 * Stamps and serialises each event on the calling thread, then hands the finished line to one
 * background worker that appends it to the log. The time and the folder are therefore those of the
 * call, however late the write happens.
 */
#include "services/analytics/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/worker/SerialWorker.h"

namespace Services {

namespace {

Engine::SerialWorker& Writer() {
  static Engine::SerialWorker writer;
  return writer;
}

std::string UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(ms));
  return text;
}

}  // namespace

void Analytics::LogEvent(std::string_view name) {
  const Engine::Json event = {{"time", UtcNow()}, {"name", std::string(name)}};
  // With the default handler, a name that is not valid UTF-8 would make dump throw; `replace` puts
  // U+FFFD in place of the bad bytes.
  std::string line = event.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
  std::filesystem::path file = Engine::DataFolder::Path() / FILE_NAME;
  Writer().Post([line = std::move(line), file = std::move(file)] {
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushed before the test below, since a failure on buffered text would otherwise show only
    // when the stream closes.
    out.flush();
    if (!out) Engine::Log::Error("analytics: cannot append to " + file.string() + "; event lost: " + line);
  });
}

void Analytics::Flush() { Writer().Drain(); }

}  // namespace Services
