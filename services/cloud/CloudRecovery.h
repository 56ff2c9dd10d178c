#pragma once
#include <cstddef>
#include <filesystem>

#include "services/cloud/Sqlite.h"

namespace Services {

// What could be taken over from a damaged database file.
struct Recovered {
  std::size_t leaves = 0;
  bool account = false;
};

// Copies every row SQLite can still read from the damaged file `damaged` (opened read-only, so its bytes stay as
// they are) into `fresh`, in one transaction. A damaged page stops a walk through the tree's rows, so they are
// read from both ends; rows beyond the damage from both sides are lost.
Recovered RecoverInto(const std::filesystem::path& damaged, SqliteConnection& fresh);

// Throws SqliteError (SQLITE_CORRUPT) when SQLite's quick check finds the open file damaged.
void CheckIntegrity(SqliteConnection& db);

}  // namespace Services
