/*
 * Carries out "cloud get" and "cloud set" on the database file in the data folder. A get opens the
 * file read-only and prints the subtree. A set first checks the path, the JSON, the reach of the
 * write and the types of profile values, and only then takes the folder lock, opens the database,
 * writes, and reads the same path back for printing. Refused input therefore ends in a UsageError
 * before anything is opened, and a failed operation in CommandFailed.
 */
#include <stdexcept>

#include "engine/platform/DataFolder.h"
#include "services/cloud/Cloud.h"
#include "services/cloud/TreeLeaves.h"
#include "services/cloud/TreePath.h"
#include "tools/admin/Commands.h"
#include "tools/admin/ProfileTypes.h"

namespace Admin {

namespace {

using Engine::Json;

// The node that holds every profile; replacing it, or the root above it, needs --force.
constexpr const char* EVERY_PROFILE = "users";

// A location as typed: "/" is the root, anything else a path from it.
std::string CheckedPath(const std::string& text) {
  // The rest of the code knows the root as the empty path, so an empty argument has to be refused
  // below or it could be taken for the whole tree.
  if (text == "/") return "";
  if (text.empty()) throw UsageError("empty path (the root is /)");
  if (std::optional<std::string> error = Services::PathError(text)) throw UsageError(*error);
  return text;
}

// The value as stored at `path` would be, refusing what the database would refuse.
Json CheckedValue(const std::string& path, const std::string& text) {
  std::string error;
  std::optional<Json> value = Engine::ParseJson(text, &error);
  if (!value) throw UsageError("invalid JSON: " + error);
  // The flattened leaves are thrown away; the call is made for its exception, which becomes a
  // UsageError here, before the database is opened.
  try {
    (void)Services::FlattenTree(path, *value);
  } catch (const std::invalid_argument& refused) {
    throw UsageError(refused.what());
  }
  return std::move(*value);
}

std::filesystem::path DatabaseFile() { return Engine::DataFolder::Path() / Services::Cloud::FILE_NAME; }

template <class T>
Services::Pending<T> Finished(Services::Pending<T> operation, const std::string& what) {
  // The wait has to come first, as the outcome is only known afterwards. Callers may read the
  // result of what is returned, because a fault or a cancellation has already thrown.
  operation.Wait();
  if (operation.IsFaulted()) throw CommandFailed(what + " failed: " + operation.Error());
  if (operation.IsCanceled()) throw CommandFailed(what + " was cancelled");
  return operation;
}

void Get(Services::Cloud& cloud, const std::string& path, std::ostream& out) {
  const Services::DataSnapshot snapshot = Finished(cloud.database().Get(path), "reading the cloud").Result();
  out << snapshot.Value().dump(2) << "\n";
}

// Reading changes nothing: the database is opened read-only, and a folder without one holds nothing.
void ReadOnlyGet(const std::string& path, std::ostream& out) {
  // A missing file is answered here with the same "null" that an absent path prints, so a get
  // neither fails on a fresh folder nor creates a database in it.
  if (!std::filesystem::exists(DatabaseFile())) {
    out << "null\n";
    return;
  }
  Services::Cloud cloud(DatabaseFile(), Services::SqliteConnection::Mode::ReadOnly);
  Get(cloud, path, out);
}

}  // namespace

void RunCloudCommand(const std::vector<std::string>& words, bool force, std::ostream& out) {
  const std::string action = words.empty() ? "" : words[0];
  if (force && action != "set") throw UsageError("--force is only for cloud set");
  if (action == "get" && words.size() == 2) {
    ReadOnlyGet(CheckedPath(words[1]), out);
  } else if (action == "set" && words.size() == 3) {
    const std::string path = CheckedPath(words[1]);
    Json value = CheckedValue(path, words[2]);
    // The question is whether "users" lies within the path being written, not the reverse: true
    // for the root and for "users" itself, false for "users/abc", which replaces a single profile.
    if (!force && Services::PathIsWithin(EVERY_PROFILE, path)) {
      throw UsageError("cloud set " + words[1] + " would replace every profile; add --force to do that");
    }
    if (const std::optional<std::string> mismatch = ProfileTypeError(path, value); mismatch && !force) {
      throw UsageError("cloud set: " + *mismatch + " as the game keeps it; add --force to write it anyway");
    }
    // Taken before the database is opened and declared before it, so the lock is released only
    // after the database has been closed.
    const Engine::DataFolderLock lock = HoldDataFolder();
    Services::Cloud cloud(DatabaseFile());
    Finished(cloud.database().Set(path, std::move(value)), "writing the cloud");
    Get(cloud, path, out);
  } else {
    throw UsageError("expected cloud get PATH or cloud set PATH JSON");
  }
}

}  // namespace Admin
