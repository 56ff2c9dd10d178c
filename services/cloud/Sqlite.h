#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace Services {

// A failed SQLite call: the library's result code and its message.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}
  int code() const { return _code; }
  // The file is not a database or is damaged (as opposed to busy, read-only, full, …).
  bool IsDamage() const;

 private:
  int _code;
};

// One prepared statement; values are bound by position (1-based), never spliced into the text.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, std::string_view text);
  // Gives true while a row is ready to read, false once the statement is done.
  bool Step();
  // Steps to the end, for statements that give no rows, and makes the statement ready to run again.
  void Run();
  std::string Text(int column) const;

 private:
  void Check(int result) const;
  sqlite3* _db;
  sqlite3_stmt* _statement = nullptr;
};

// An open database file. Used from one thread at a time.
class SqliteConnection {
 public:
  static constexpr int BUSY_TIMEOUT_MS = 5000;
  enum class Mode { ReadWrite, ReadOnly };
  // Opens the file, creating it when absent (ReadOnly: never creates nor changes it, also in a folder it cannot
  // write); waits up to BUSY_TIMEOUT_MS for another process's write lock. Throws SqliteError.
  explicit SqliteConnection(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Closing will leave the file and its write-ahead log as they are (no checkpoint), for a damaged file that is
  // about to be set aside byte for byte.
  void SkipCheckpointOnClose();

  // Runs statements that take no values (schema, pragmas).
  void Execute(const std::string& sql);
  SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(_db, sql); }

  // Runs `work` inside one write transaction: committed when it returns, rolled back when it throws.
  template <class Work>
  auto InTransaction(Work&& work) {
    Execute("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        Execute("COMMIT");
      } else {
        auto result = work();
        Execute("COMMIT");
        return result;
      }
    } catch (...) {
      RollBack();
      throw;
    }
  }

 private:
  void Open(const std::string& name, const std::filesystem::path& file, Mode mode);
  // Ends a failed transaction; quiet, since the failure being reported is the one that matters.
  void RollBack() noexcept;
  sqlite3* _db = nullptr;
};

}  // namespace Services
