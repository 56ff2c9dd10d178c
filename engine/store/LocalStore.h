#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The persistent key-value store of small settings: integers, floats and texts by key, kept in "store.json" in
// the data folder. Loaded on first use; reads and changes use the copy in memory, and every change is written
// durably (a temporary file of its own name, fsync, rename, fsync of the folder) on a worker thread, so a change
// costs the caller no disk wait. Writes land in order, the latest text last; they are all finished before the
// process exits normally, before `Reload` reads the file again and when `Flush` returns. A write that fails is
// logged and keeps the change in memory. A damaged file (not JSON, or holding a value the store cannot hold) is set
// aside whole (renamed, never deleted); the entries that can still be read are kept and written back at once, and
// the log names what was kept and what was lost.
//
// A setter refuses what the file could not hold (a float that is not finite, a key or text that is not valid
// UTF-8): it logs why, changes nothing and gives false; a setter gives false too when the data folder cannot be used.
class LocalStore {
 public:
  enum class Type { Int, Float, String };
  struct Entry {
    std::string key;
    Type type;
    std::string value;  // as text, for listing
  };

  static int GetInt(std::string_view key, int fallback = 0);
  static bool SetInt(std::string_view key, int value);
  // A stored int reads as the float it equals; a text gives the fallback.
  static float GetFloat(std::string_view key, float fallback = 0);
  static bool SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every entry, sorted by key.
  static std::vector<Entry> Entries();
  // Waits until every change made so far is on disk; false when a write failed since the last `Flush`.
  static bool Flush();
  // Forgets the copy in memory once its writes have landed: the next use reads the file again, as a new process
  // would.
  static void Reload();
};

}  // namespace Engine
