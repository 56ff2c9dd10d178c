#pragma once
#include <filesystem>
#include <system_error>

namespace Engine {

// The folder that holds everything the game writes: the local store, the embedded cloud database, the analytics
// log and the log file. The first of: an override (the --data-dir option), $VALDRENN_DATA_DIR,
// $XDG_DATA_HOME/valdrenn, ~/.local/share/valdrenn. Made on first use.
class DataFolder {
 public:
  static std::filesystem::path Path();
  // As Path(), reporting a folder that cannot be made instead of throwing.
  static std::filesystem::path Path(std::error_code& error);
  static void SetOverride(std::filesystem::path folder);
  // Forgets the override and the folder found, so the next call looks again.
  static void Reset();
};

}  // namespace Engine
