/*
 * Works out the data folder afresh on each call, from the override, the environment or the current
 * directory, and creates it if needed. One mutex guards the override against calls from several
 * threads.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace Engine {

namespace {
std::mutex mutex;
std::optional<std::filesystem::path> override;

std::filesystem::path Choose() {
  if (override) return *override;
  auto env = [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so the search moves on to the next choice.
    return value != nullptr && *value != '\0' ? value : nullptr;
  };
  if (const char* dir = env("VALDRENN_DATA_DIR")) return dir;
  if (const char* xdg = env("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "valdrenn";
  if (const char* home = env("HOME")) return std::filesystem::path(home) / ".local" / "share" / "valdrenn";
  return std::filesystem::current_path() / "valdrenn-data";
}
}  // namespace

std::filesystem::path DataFolder::Path(std::error_code& error) {
  std::lock_guard lock(mutex);
  const std::filesystem::path folder = Choose();
  std::filesystem::create_directories(folder, error);
  // Returned even when creation failed, so the caller can name the folder in its message.
  return folder;
}

std::filesystem::path DataFolder::Path() {
  std::error_code error;
  // The other overload takes the mutex, which is not recursive: locking here as well would
  // deadlock.
  auto folder = Path(error);
  if (error) throw std::filesystem::filesystem_error("cannot make the data folder", folder, error);
  return folder;
}

void DataFolder::SetOverride(std::filesystem::path folder) {
  std::lock_guard lock(mutex);
  override = std::move(folder);
}

void DataFolder::Reset() {
  std::lock_guard lock(mutex);
  override.reset();
}

}  // namespace Engine
