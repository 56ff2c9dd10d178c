#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The persistent key-value store of small settings: integers, floats and texts by key, kept in "store.json" in
// the data folder. Loaded on first use; every change is written durably at once (a temporary file of its own
// name, fsync, rename). A damaged file (not JSON, or holding a value the store cannot hold) is set aside whole
// (renamed, never deleted); the entries that can still be read are kept and written back at once, and the log
// names what was kept and what was lost.
//
// A setter refuses what the file could not hold (a float that is not finite, a key or text that is not valid
// UTF-8): it logs why and changes nothing. Setters give false when the change was refused or could not be written.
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
  static float GetFloat(std::string_view key, float fallback = 0);
  static bool SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every entry, sorted by key.
  static std::vector<Entry> Entries();
  // Forgets the copy in memory: the next use reads the file again, as a new process would.
  static void Reload();
};

}  // namespace Engine
