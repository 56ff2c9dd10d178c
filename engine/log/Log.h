#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The engine's log: each line goes to "valdrenn.log" in the data folder and, unless a program turns that off (the
// game does: its player did not ask for the lines), to standard error. Safe to call from any thread (cloud handlers
// log from the worker).
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
    bool operator==(const Line&) const = default;
  };

  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(Level level, std::string_view text);
  // Closes the log file, so the next line opens it in the current data folder.
  static void CloseFile();
  // Whether lines also go to standard error (on at start).
  static void EchoToTerminal(bool on);
};

// While one exists, log lines are kept for the test that made it instead of going to standard error. Captures
// nest: the one made last takes the lines until it goes, then the one before it takes them again.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Log::Line> lines() const;
  std::vector<std::string> texts() const;
  bool Contains(std::string_view text) const;
  void Clear();

 private:
  friend class Log;
  std::vector<Log::Line> _lines;
  LogCapture* _outer = nullptr;
};

}  // namespace Engine
