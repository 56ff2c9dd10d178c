/*
 * Keeps the last committed value per location from what killed child processes reported, and
 * compares it with what the data folder holds after a kill. Record parses a report line and passes
 * numbered ones to Committed; Check reopens the store and the cloud database from the folder and
 * collects a line per mismatch. The maps and the set of damaged names persist between calls, so
 * one ledger belongs to one folder for a whole run.
 */
#include "tools/crashtest/Ledger.h"

#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/store/LocalStore.h"
#include "services/cloud/Cloud.h"

namespace CrashTest {

namespace {

// Gives -1 both for a failed read and for a node that is not an integer, but only the failed read
// sets problem, replacing any earlier text.
std::int64_t NumberAt(Services::Cloud& cloud, const std::string& path, std::string& problem) {
  Services::Pending<Services::DataSnapshot> read = cloud.database().Root().Child(path).Get();
  read.Wait();
  if (!read.IsSucceeded()) {
    problem = "cannot read " + path + ": " + (read.IsFaulted() ? read.Error() : "cancelled");
    return -1;
  }
  const Engine::Json& value = read.Result().Value();
  return value.is_number_integer() ? value.get<std::int64_t>() : -1;
}

}  // namespace

void Ledger::Record(const std::string& line) {
  std::istringstream words(line);
  std::string kind, where;
  words >> kind >> where;
  if (kind == "id") {
    _profileId = where;
    return;
  }
  std::int64_t value = 0;
  if (words >> value) Committed(kind, where, value);
}

void Ledger::Committed(const std::string& kind, const std::string& where, std::int64_t value) {
  ++_writes;
  if (kind == "store") _store[where] = value;
  if (kind == "cloud") _cloud[where] = value;
  if (kind == "profile") _gold = value;
}

std::vector<std::string> Ledger::Check(const std::filesystem::path& folder) {
  std::vector<std::string> losses;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The insert succeeds only for a new name, so a damaged file counts as a loss once, not after
    // every later kill.
    if (name.find(".damaged-") != std::string::npos && _setAside.insert(name).second) {
      losses.push_back(name + " was set aside as damaged");
    }
  }
  const Engine::LogCapture quiet;
  Engine::DataFolder::SetOverride(folder);
  Engine::LocalStore::Reload();
  for (const auto& [key, value] : _store) {
    const int stored = Engine::LocalStore::GetInt(key, -1);
    // A higher value is no loss, since a child can die after its write landed but before it was
    // counted: with 400001 committed, a stored 400006 passes. A missing key reads as -1 and is
    // reported.
    if (stored < value) losses.push_back("store " + key + " holds " + std::to_string(stored) + ", committed " + std::to_string(value));
  }
  Services::Cloud cloud(folder / Services::Cloud::FILE_NAME);
  std::string problem;
  for (const auto& [path, value] : _cloud) {
    const std::int64_t stored = NumberAt(cloud, path + "/value", problem);
    const std::int64_t copy = NumberAt(cloud, path + "/copy", problem);
    // Both fields are written by one command, so a value of 500008 beside a copy of 500001 is a
    // loss even when 500001 was the last commit.
    if (stored < value || copy != stored) {
      losses.push_back("cloud " + path + " holds " + std::to_string(stored) + " (copy " + std::to_string(copy) +
                       "), committed " + std::to_string(value));
    }
  }
  const std::string id = Engine::LocalStore::GetString("UserId");
  if (!id.empty() && NumberAt(cloud, "users/" + id + "/level", problem) < 1) {
    losses.push_back("the stored id " + id + " names no profile");
  }
  if (!_profileId.empty()) {
    if (id != _profileId) losses.push_back("the stored id " + id + " is not the profile's " + _profileId);
  }
  // Gold stays at -1 until a first gold line is recorded, so a child killed just after its id line
  // leaves nothing to compare.
  if (!_profileId.empty() && _gold >= 0) {
    const std::int64_t gold = NumberAt(cloud, "users/" + _profileId + "/gold", problem);
    if (gold < _gold) losses.push_back("profile gold holds " + std::to_string(gold) + ", committed " + std::to_string(_gold));
  }
  if (!problem.empty()) losses.push_back(problem);
  Engine::LocalStore::Reload();
  Engine::DataFolder::Reset();
  return losses;
}

}  // namespace CrashTest
