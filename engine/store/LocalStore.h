#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The persistent key-value store of small settings: integers, floats and texts by key, kept in "store.json" in
// the data folder. Loaded on first use; every change is written durably at once. A damaged file is set aside
// (renamed, never deleted), the error is logged, and the store starts empty.
class LocalStore {
 public:
  enum class Type { Int, Float, String };
  struct Entry {
    std::string key;
    Type type;
    std::string value;  // as text, for listing
  };

  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float fallback = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every entry, sorted by key.
  static std::vector<Entry> Entries();
  // Forgets the copy in memory: the next use reads the file again, as a new process would.
  static void Reload();
};

}  // namespace Engine
