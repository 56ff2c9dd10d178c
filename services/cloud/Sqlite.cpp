/*
 * Wraps the SQLite C API so that destructors release the handles and failures to open, prepare,
 * bind, step or execute become SqliteError. A statement borrows the connection's handle and must
 * be destroyed first, because sqlite3_close refuses to close a connection that still has
 * statements.
 */
#include "services/cloud/Sqlite.h"

#include <sqlite3.h>

#include <cstdio>

namespace Services {

bool SqliteError::IsDamage() const {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = _code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : _db(db) {
  Check(sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_statement); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may be gone before Step.
  Check(sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  return *this;
}

bool SqliteStatement::Step() {
  const int result = sqlite3_step(_statement);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  Check(result);
  return false;
}

void SqliteStatement::Run() {
  while (Step()) {
  }
  sqlite3_reset(_statement);
}

std::string SqliteStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
  // A NULL column reads as an empty string. The byte count is asked for after the text, so it
  // measures the UTF-8 form, and zero bytes inside the value are kept.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
}

void SqliteStatement::Check(int result) const {
  if (result != SQLITE_OK) throw SqliteError(result, std::string("SQLite: ") + sqlite3_errmsg(_db));
}

namespace {

// `file` as an SQLite file name URI with `parameter`.
std::string FileUri(const std::filesystem::path& file, const char* parameter) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    // These would end the path or start an escape in a URI: "a#1.db" with "mode=ro" becomes
    // "file:a%231.db?mode=ro".
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + parameter;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Mode mode) {
  Open(mode == Mode::ReadOnly ? FileUri(file, "mode=ro") : file.string(), file, mode);
  if (mode != Mode::ReadOnly) return;
  // A write-ahead log needs its index file beside the database; in a folder that cannot take it, no writer can be at
  // work either, so the file is read as it stands.
  const int probe = sqlite3_exec(_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) & 0xff;
  // Opening does not yet read the file, so the probe is what first touches it. Other failures,
  // such as damage, pass here and surface at the caller's first statement.
  if (probe != SQLITE_READONLY && probe != SQLITE_CANTOPEN) return;
  sqlite3_close(_db);
  _db = nullptr;
  Open(FileUri(file, "immutable=1"), file, mode);
}

void SqliteConnection::Open(const std::string& name, const std::filesystem::path& file, Mode mode) {
  const int flags =
      mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int result = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr);
  if (result != SQLITE_OK) {
    const std::string message = std::string("SQLite: cannot open ") + file.string() + ": " + sqlite3_errstr(result);
    // A failed open can still leave a handle to release, and the destructor will not run for a
    // constructor that throws.
    sqlite3_close(_db);
    throw SqliteError(result, message);
  }
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
}

SqliteConnection::~SqliteConnection() { sqlite3_close(_db); }

void SqliteConnection::SkipCheckpointOnClose() { sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

void SqliteConnection::Execute(const std::string& sql) {
  char* message = nullptr;
  const int result = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message);
  if (result == SQLITE_OK) return;
  const std::string text = std::string("SQLite: ") + (message ? message : sqlite3_errstr(result));
  sqlite3_free(message);
  throw SqliteError(result, text);
}

// The result is dropped: SQLite may already have ended the transaction itself, and then ROLLBACK
// fails harmlessly.
void SqliteConnection::RollBack() noexcept { sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr); }

}  // namespace Services
