/*
 * Rescues readable rows from a damaged database into a fresh one, and checks a database for
 * damage. RecoverInto gathers the rows in maps and writes them in one transaction after the old
 * connection is closed.
 */
#include "services/cloud/CloudRecovery.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <utility>

namespace Services {

namespace {

// Steps through `sql`'s rows (path, value) into `rows` until the end or the first error.
void ReadRows(SqliteConnection& db, const char* sql, std::map<std::string, std::string>& rows) {
  // An error ends this walk but keeps the rows already read, and the caller's later walks still
  // run.
  try {
    SqliteStatement select = db.Prepare(sql);
    while (select.Step()) rows.emplace(select.Text(0), select.Text(1));
  } catch (const SqliteError&) {
    // the rest of this walk lies beyond the damage
  }
}

}  // namespace

Recovered RecoverInto(const std::filesystem::path& damaged, SqliteConnection& fresh) {
  std::map<std::string, std::string> leaves, accounts;
  try {
    SqliteConnection old(damaged, SqliteConnection::Mode::ReadOnly);
    // Walking from both ends gets past damage in the middle: with rows a to e and c unreadable,
    // this walk finds a and b, the next e and d. Where the walks overlap, emplace keeps the first
    // value.
    ReadRows(old, "SELECT path, value FROM nodes ORDER BY path ASC", leaves);
    ReadRows(old, "SELECT path, value FROM nodes ORDER BY path DESC", leaves);
    ReadRows(old, "SELECT user_id, display_name FROM accounts WHERE slot = 1", accounts);
  } catch (const SqliteError&) {
    return {};  // not even opened: nothing to take over
  }
  fresh.InTransaction([&] {
    SqliteStatement insert = fresh.Prepare("INSERT OR REPLACE INTO nodes (path, value) VALUES (?1, ?2)");
    for (const auto& [path, value] : leaves) insert.Bind(1, path).Bind(2, value).Run();
    for (const auto& [userId, name] : accounts) {
      fresh.Prepare("INSERT OR REPLACE INTO accounts (slot, user_id, display_name) VALUES (1, ?1, ?2)")
          .Bind(1, userId)
          .Bind(2, name)
          .Run();
    }
  });
  return {leaves.size(), !accounts.empty()};
}

void CheckIntegrity(SqliteConnection& db) {
  SqliteStatement check = db.Prepare("PRAGMA quick_check");
  std::string findings;
  while (check.Step()) {
    const std::string line = check.Text(0);
    // A sound database gives the single row "ok"; otherwise each row is a finding.
    if (line != "ok") findings += (findings.empty() ? "" : "; ") + line;
  }
  // Carries SQLite's own corruption code, so a caller can treat it like damage met in a query.
  if (!findings.empty()) throw SqliteError(SQLITE_CORRUPT, "SQLite: database disk image is malformed: " + findings);
}

}  // namespace Services
