/*
 * Sends each log line to the innermost live capture if there is one, otherwise to standard error
 * (while echo is on) and the log file. Info and Error both go through Write, which holds the one
 * mutex that guards all the state here, the captures' line lists included. The file is opened for
 * the first uncaptured line and kept open for later ones.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "engine/platform/DataFolder.h"

namespace Engine {

namespace {
std::mutex mutex;
std::ofstream file;
bool fileTried = false;
LogCapture* capture = nullptr;  // the innermost capture
bool echo = true;

// The caller must hold the mutex. Opening is tried once, so after a failure lines skip the file
// until CloseFile clears fileTried.
void AppendToFile(const char* prefix, std::string_view text) {
  if (!fileTried) {
    fileTried = true;
    std::error_code error;
    const auto folder = DataFolder::Path(error);
    if (!error) file.open(folder / "valdrenn.log", std::ios::app);
  }
  if (file.is_open()) {
    file << prefix << text << '\n';
    file.flush();
  }
}
}  // namespace

void Log::Write(Level level, std::string_view text) {
  std::lock_guard lock(mutex);
  if (capture != nullptr) {
    capture->_lines.push_back(Line{level, std::string(text)});
    return;
  }
  const char* prefix = level == Level::Error ? "error: " : "";
  if (echo) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  AppendToFile(prefix, text);
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::CloseFile() {
  std::lock_guard lock(mutex);
  file.close();
  fileTried = false;
}

void Log::EchoToTerminal(bool on) {
  std::lock_guard lock(mutex);
  echo = on;
}

LogCapture::LogCapture() {
  std::lock_guard lock(mutex);
  _outer = capture;
  capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(mutex);
  // Captures end in the reverse order of their making; one ending early takes itself out of the chain.
  for (LogCapture** link = &capture; *link != nullptr; link = &(*link)->_outer) {
    // Going by link treats head and middle alike: with A, B and C made in that order, B ending
    // first leaves C's _outer at A.
    if (*link == this) {
      *link = _outer;
      break;
    }
  }
}

std::vector<Log::Line> LogCapture::lines() const {
  std::lock_guard lock(mutex);
  return _lines;
}

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> texts;
  // Takes no lock here: lines() locks the mutex, which is not recursive, and returns a copy.
  for (const auto& line : lines()) texts.push_back(line.text);
  return texts;
}

bool LogCapture::Contains(std::string_view text) const {
  const auto all = lines();
  return std::any_of(all.begin(), all.end(), [&](const Log::Line& line) { return line.text == text; });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex);
  _lines.clear();
}

}  // namespace Engine
