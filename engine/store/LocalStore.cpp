/*
 * Holds typed settings in a sorted map in memory and mirrors them to one JSON file. The first
 * access runs `Load`, which reads the file and recovers what it can from a damaged one. Getters
 * answer from the map; a change goes into the map first, then `Save` turns the whole map into text
 * and queues it on the writer's thread. One mutex guards the map, taken by the public calls or by
 * `Get` and `Set`; the other helpers expect it to be held already, since it is not recursive.
 */
#include "engine/store/LocalStore.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <type_traits>
#include <variant>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/store/StoreSalvage.h"
#include "engine/store/StoreWriter.h"
#include "engine/text/Utf8.h"

namespace Engine {

namespace {
namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

constexpr const char* FILE_NAME = "store.json";
// Indexed by the variant's alternative, so the order must match `Value`, and also
// `LocalStore::Type`, which `Entries` casts from the same index. `DecodeValue` spells these names
// again when reading.
constexpr const char* TYPE_NAMES[] = {"int", "float", "string"};

using Values = std::map<std::string, Value, std::less<>>;

std::mutex mutex;
// Empty until the file has been read, and again after `Reload`; a store without entries is an
// empty map here, not an empty optional.
std::optional<Values> loaded;

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves a damaged file out of the way under a name of its own, keeping its bytes; gives the new name.
std::optional<fs::path> SetAside(const fs::path& file, std::error_code& error) {
  fs::path aside = file;
  aside += ".damaged-" + UtcStamp();
  // The stamp counts whole seconds, so a second damaged file within one second finds the plain
  // name taken and gets "-1", the next "-2"; a rename onto an existing name could replace the
  // bytes kept there.
  for (int n = 1; fs::exists(aside); ++n) {
    aside = file;
    aside += ".damaged-" + UtcStamp() + "-" + std::to_string(n);
  }
  fs::rename(file, aside, error);
  if (error) return std::nullopt;
  return aside;
}

// A stored entry's value, when it is one the store can hold: an int32, a finite float or a text.
std::optional<Value> DecodeValue(const Json& typed) {
  // Exactly one member is accepted: {"int": 3} can be read, while {} or {"int": 3, "float": 1}
  // counts as lost.
  if (!typed.is_object() || typed.size() != 1) return std::nullopt;
  const auto member = typed.begin();
  const std::string& type = member.key();
  const Json& value = member.value();
  if (type == "int") {
    if (const std::optional<int> number = NumberAs<int>(value)) return Value(*number);
  } else if (type == "float") {
    if (const std::optional<float> number = NumberAs<float>(value)) return Value(*number);
  } else if (type == "string" && value.is_string()) {
    return Value(value.get<std::string>());
  }
  return std::nullopt;
}

std::string Names(const std::vector<std::string>& keys) {
  if (keys.empty()) return "nothing";
  std::string names;
  for (const std::string& key : keys) names += (names.empty() ? "\"" : ", \"") + key + "\"";
  return names;
}

bool Save(const Values& values);

// Reads the file. A damaged one (not JSON, or an entry the store cannot hold) is set aside whole; the entries
// that can still be read are kept and written to a fresh file at once, so the next start finds them.
Values Load() {
  Values values;
  std::error_code folderError;
  const fs::path file = DataFolder::Path(folderError) / FILE_NAME;
  if (folderError) {
    Log::Error("local store: the data folder " + file.parent_path().string() + " cannot be used: " + folderError.message());
    return values;
  }
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened, as on a first start, gives an empty store and is not treated as
  // damaged.
  if (!in) return values;
  std::stringstream read;
  read << in.rdbuf();
  in.close();
  const std::string text = read.str();
  std::string why;
  const std::optional<Json> json = ParseJson(text, &why);
  std::vector<std::pair<std::string, Json>> entries;
  if (!json) {
    entries = SalvageStoreEntries(text);
  } else if (!json->is_object()) {
    why = "not a JSON object";
  } else {
    for (const auto& [key, typed] : json->items()) entries.emplace_back(key, typed);
  }
  std::vector<std::string> kept, lost;
  for (auto& [key, typed] : entries) {
    if (std::optional<Value> value = DecodeValue(typed)) {
      // Salvaged text may hold a key twice; the later readable value wins.
      values.insert_or_assign(key, std::move(*value));
      kept.push_back(key);
    } else {
      lost.push_back(key);
    }
  }
  if (why.empty() && !lost.empty()) why = "entry " + Names(lost) + " has a value the store cannot hold";
  // With no reason noted, every entry was read, so the file stays as it is.
  if (why.empty()) return values;
  std::error_code asideError;
  const std::optional<fs::path> aside = SetAside(file, asideError);
  Log::Error("local store " + file.string() + " is damaged (" + why + "); " +
             (aside ? "it was set aside as " + aside->string() : "it could not be set aside: " + asideError.message()) +
             "; kept " + Names(kept) + ", lost " + (json ? Names(lost) : lost.empty() ? "the rest of the file" : Names(lost) + " and the rest of the file"));
  // Written back only once the damaged file has moved, as the write would otherwise replace it.
  // The local map is passed because `loaded` is still empty here, and asking `Loaded` for it would
  // start another load.
  if (aside && !kept.empty()) Save(values);
  return values;
}

Values& Loaded() {
  if (!loaded) loaded = Load();
  return *loaded;
}

StoreWriter& Writer() {
  static StoreWriter writer;
  return writer;
}

// Writes the whole store, on the writer's thread: one entry a line, so a damaged file still gives up every line
// that can be read.
bool Save(const Values& values) {
  // The separator starts as a bare newline and becomes a comma with newline after the first entry,
  // so no comma trails. A store with volume 5 gives the line "volume": {"int":5} between the two
  // braces, and an empty store gives just the braces.
  std::string text = "{";
  const char* separator = "\n";
  for (const auto& entry : values) {
    const std::size_t type = entry.second.index();
    std::visit([&](const auto& v) { text += separator + Json(entry.first).dump() + ": " + Json{{TYPE_NAMES[type], v}}.dump(); },
               entry.second);
    separator = ",\n";
  }
  text += "\n}\n";
  std::error_code folderError;
  const fs::path folder = DataFolder::Path(folderError);
  if (folderError) {
    Log::Error("local store: the data folder " + folder.string() + " cannot be used: " + folderError.message() +
               "; the change is kept in memory only");
    return false;
  }
  // Only queues the text: true means it was handed to the writer, and a failed disk write shows up
  // later, in `Flush`.
  Writer().Write(folder / FILE_NAME, std::move(text));
  return true;
}

// Why the store cannot hold this key and value, or nothing when it can.
std::optional<std::string> Refusal(std::string_view key, const Value& value) {
  if (!Utf8::IsValid(key)) return "the key is not valid UTF-8";
  // JSON has no way to write NaN or infinity, so such a float would not come back as a number.
  if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
    return "a float must be finite";
  }
  if (const std::string* text = std::get_if<std::string>(&value); text && !Utf8::IsValid(*text)) {
    return "the text is not valid UTF-8";
  }
  return std::nullopt;
}

// The stored type must match the one asked for, except that an int also answers for a float: a
// stored 3 gives `GetFloat` 3.0, but a stored 3.0 gives `GetInt` its fallback.
template <class T>
T Get(std::string_view key, T fallback) {
  std::lock_guard lock(mutex);
  auto& values = Loaded();
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  // A whole number stands for the float it equals: a setting written as 0 means 0.0.
  if constexpr (std::is_same_v<T, float>) {
    if (const int* whole = std::get_if<int>(&it->second)) return static_cast<float>(*whole);
  }
  return fallback;
}

bool Set(std::string_view key, Value value) {
  std::lock_guard lock(mutex);
  // Checked before the map is touched, so a refused value leaves the old one in place. When `Save`
  // gives false instead, the new value stays in memory.
  if (const std::optional<std::string> refused = Refusal(key, value)) {
    Log::Error("local store: \"" + std::string(key) + "\" was not changed: " + *refused);
    return false;
  }
  Loaded().insert_or_assign(std::string(key), std::move(value));
  return Save(Loaded());
}
}  // namespace

int LocalStore::GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback); }
bool LocalStore::SetInt(std::string_view key, int value) { return Set(key, value); }
float LocalStore::GetFloat(std::string_view key, float fallback) { return Get<float>(key, fallback); }
bool LocalStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
std::string LocalStore::GetString(std::string_view key, std::string_view fallback) {
  return Get<std::string>(key, std::string(fallback));
}
bool LocalStore::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool LocalStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex);
  return Loaded().contains(key);
}

void LocalStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex);
  auto& values = Loaded();
  auto it = values.find(key);
  // Deleting an absent key queues no write.
  if (it == values.end()) return;
  values.erase(it);
  Save(values);
}

void LocalStore::DeleteAll() {
  std::lock_guard lock(mutex);
  Loaded().clear();
  Save(Loaded());
}

std::vector<LocalStore::Entry> LocalStore::Entries() {
  std::lock_guard lock(mutex);
  std::vector<Entry> entries;
  for (const auto& [key, value] : Loaded()) {
    std::string text = std::visit(
        [](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
            return v;
          } else {
            // Numbers are listed as their JSON text, 5 as "5"; stored texts come out bare, without
            // quotes or escapes.
            return Json(v).dump();
          }
        },
        value);
    entries.push_back(Entry{key, static_cast<Type>(value.index()), std::move(text)});
  }
  return entries;
}

bool LocalStore::Flush() { return Writer().Flush(); }

void LocalStore::Reload() {
  std::lock_guard lock(mutex);
  // The lock is held across the flush and the reset, so no setter can queue a write between them;
  // the next `Load` could otherwise read the file before that write had landed.
  Writer().Flush();
  loaded.reset();
}

}  // namespace Engine
