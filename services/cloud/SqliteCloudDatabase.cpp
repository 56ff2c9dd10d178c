#include "services/cloud/SqliteCloudDatabase.h"

#include <chrono>
#include <stdexcept>

#include "services/cloud/TreeLeaves.h"
#include "services/cloud/TreePath.h"

namespace Services {

namespace {

using Engine::Json;

void CheckPath(const std::string& path) {
  if (std::optional<std::string> error = PathError(path)) throw std::invalid_argument(*error);
}

// The value to store, resolved on the database's thread.
Json Resolve(const DatabaseValue& value) {
  if (const Json* json = std::get_if<Json>(&value)) return *json;
  if (const RawJson* raw = std::get_if<RawJson>(&value)) {
    std::string error;
    if (std::optional<Json> parsed = Engine::ParseJson(raw->text, &error)) return *parsed;
    throw std::invalid_argument("invalid JSON text: " + error);
  }
  // The time is taken when the job runs, not when Set was called, in milliseconds since 1970.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return Json(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Leaves at or below the path ?1: "path" itself, or "path/…", which sorts from "path/" up to "path0" ("0"
// follows "/"), so no LIKE pattern is needed.
const std::string IN_SUBTREE = "path = ?1 OR (path >= ?1 || '/' AND path < ?1 || '0')";

// Replaces the subtree at `path` by `leaves`, inside the caller's transaction.
void Replace(SqliteConnection& db, const std::string& path, const std::vector<TreeLeaf>& leaves) {
  if (path.empty()) {
    db.Execute("DELETE FROM nodes");
  } else {
    // A value above the path stops being a leaf: the path now runs through objects.
    SqliteStatement deleteLeaf = db.Prepare("DELETE FROM nodes WHERE path = ?1");
    for (std::size_t end = 0; end != std::string::npos; end = path.find('/', end + 1)) {
      deleteLeaf.Bind(1, std::string_view(path).substr(0, end)).Run();
    }
    db.Prepare("DELETE FROM nodes WHERE " + IN_SUBTREE).Bind(1, path).Run();
  }
  SqliteStatement insert = db.Prepare("INSERT INTO nodes (path, value) VALUES (?1, ?2)");
  for (const TreeLeaf& leaf : leaves) insert.Bind(1, leaf.path).Bind(2, leaf.value).Run();
}

// Every write checked and flattened first, so a refused one writes nothing; then all of them in one transaction.
void Apply(SqliteConnection& db, const std::vector<DatabaseWrite>& writes) {
  std::vector<std::vector<TreeLeaf>> leaves;
  for (const DatabaseWrite& write : writes) {
    CheckPath(write.path);
    leaves.push_back(FlattenTree(write.path, Resolve(write.value)));
  }
  db.InTransaction([&] {
    for (std::size_t i = 0; i < writes.size(); ++i) Replace(db, writes[i].path, leaves[i]);
  });
}

std::vector<std::string> PathsOf(const std::vector<DatabaseWrite>& writes) {
  std::vector<std::string> paths;
  for (const DatabaseWrite& write : writes) paths.push_back(write.path);
  return paths;
}

std::vector<TreeLeaf> Read(SqliteConnection& db, const std::string& path) {
  std::vector<TreeLeaf> leaves;
  // The root needs its own query: with an empty path the subtree condition would cover only "" and
  // paths starting with "/".
  SqliteStatement select = path.empty() ? db.Prepare("SELECT path, value FROM nodes")
                                         : db.Prepare("SELECT path, value FROM nodes WHERE " + IN_SUBTREE);
  if (!path.empty()) select.Bind(1, path);
  while (select.Step()) leaves.push_back(TreeLeaf{select.Text(0), select.Text(1)});
  return leaves;
}

}  // namespace

Pending<void> SqliteCloudDatabase::Set(std::string path, DatabaseValue value) {
  return Update({DatabaseWrite{std::move(path), std::move(value)}});
}

Pending<void> SqliteCloudDatabase::Update(std::vector<DatabaseWrite> writes) {
  const std::vector<std::string> paths = PathsOf(writes);
  return _cloud.Run<void>(CloudOperation::Set, paths,
                          [writes = std::move(writes)](SqliteConnection& db) { Apply(db, writes); });
}

Pending<DataSnapshot> SqliteCloudDatabase::Get(std::string path) {
  return _cloud.Run<DataSnapshot>(CloudOperation::Get, {path}, [path](SqliteConnection& db) {
    CheckPath(path);
    return DataSnapshot(AssembleTree(path, Read(db, path)));
  });
}

}  // namespace Services
