#include "engine/store/LocalStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <variant>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"

namespace Engine {

namespace {
namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

constexpr const char* FILE_NAME = "store.json";
constexpr const char* TYPE_NAMES[] = {"int", "float", "string"};

std::mutex mutex;
std::optional<std::map<std::string, Value, std::less<>>> loaded;

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves a damaged file out of the way under a name of its own, keeping its bytes.
void SetAside(const fs::path& file, const std::string& why) {
  fs::path aside = file;
  aside += ".damaged-" + UtcStamp();
  for (int n = 1; fs::exists(aside); ++n) {
    aside = file;
    aside += ".damaged-" + UtcStamp() + "-" + std::to_string(n);
  }
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) {
    Log::Error("local store " + file.string() + " is damaged (" + why + ") and could not be set aside: " +
               error.message());
  } else {
    Log::Error("local store " + file.string() + " is damaged (" + why + "); it was set aside as " + aside.string() +
               " and the store starts empty");
  }
}

std::optional<Value> DecodeValue(const Json& typed) {
  if (!typed.is_object() || typed.size() != 1) return std::nullopt;
  const auto member = typed.begin();
  const std::string& type = member.key();
  const Json& value = member.value();
  if (type == "int" && value.is_number_integer()) {
    const auto wide = value.get<std::int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) return std::nullopt;
    return Value(static_cast<int>(wide));
  }
  if (type == "float" && value.is_number()) return Value(value.get<float>());
  if (type == "string" && value.is_string()) return Value(value.get<std::string>());
  return std::nullopt;
}

std::map<std::string, Value, std::less<>> Load() {
  std::map<std::string, Value, std::less<>> values;
  const fs::path file = DataFolder::Path() / FILE_NAME;
  std::ifstream in(file, std::ios::binary);
  if (!in) return values;
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string error;
  const auto json = ParseJson(text.str(), &error);
  if (!json || !json->is_object()) {
    SetAside(file, json ? "not a JSON object" : error);
    return values;
  }
  for (const auto& [key, typed] : json->items()) {
    auto value = DecodeValue(typed);
    if (!value) {
      SetAside(file, "entry \"" + key + "\" has no known type");
      return {};
    }
    values.emplace(key, std::move(*value));
  }
  return values;
}

auto& Values() {
  if (!loaded) loaded = Load();
  return *loaded;
}

bool SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Writes the whole store: a temporary file, fsync, rename over the store, fsync of the folder.
void Save() {
  Json json = Json::object();
  for (const auto& [key, value] : Values()) {
    std::visit([&](const auto& v) { json[key] = Json{{TYPE_NAMES[value.index()], v}}; }, value);
  }
  const std::string text = json.dump(1);
  std::error_code folderError;
  const fs::path folder = DataFolder::Path(folderError);
  const fs::path file = folder / FILE_NAME;
  fs::path temporary = file;
  temporary += ".tmp";
  const int fd = folderError ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    std::size_t done = 0;
    while (ok && done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      ok = n > 0;
      if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
  }
  ok = ok && ::rename(temporary.c_str(), file.c_str()) == 0 && SyncFolder(folder);
  if (!ok) Log::Error("local store could not be written to " + file.string() + "; the change is kept in memory only");
}

template <class T>
T Get(std::string_view key, T fallback) {
  std::lock_guard lock(mutex);
  auto& values = Values();
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : fallback;
}

void Set(std::string_view key, Value value) {
  std::lock_guard lock(mutex);
  Values().insert_or_assign(std::string(key), std::move(value));
  Save();
}
}  // namespace

int LocalStore::GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback); }
void LocalStore::SetInt(std::string_view key, int value) { Set(key, value); }
float LocalStore::GetFloat(std::string_view key, float fallback) { return Get<float>(key, fallback); }
void LocalStore::SetFloat(std::string_view key, float value) { Set(key, value); }
std::string LocalStore::GetString(std::string_view key, std::string_view fallback) {
  return Get<std::string>(key, std::string(fallback));
}
void LocalStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool LocalStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex);
  return Values().contains(key);
}

void LocalStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex);
  auto& values = Values();
  auto it = values.find(key);
  if (it == values.end()) return;
  values.erase(it);
  Save();
}

void LocalStore::DeleteAll() {
  std::lock_guard lock(mutex);
  Values().clear();
  Save();
}

std::vector<LocalStore::Entry> LocalStore::Entries() {
  std::lock_guard lock(mutex);
  std::vector<Entry> entries;
  for (const auto& [key, value] : Values()) {
    std::string text = std::visit(
        [](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
            return v;
          } else {
            return Json(v).dump();
          }
        },
        value);
    entries.push_back(Entry{key, static_cast<Type>(value.index()), std::move(text)});
  }
  return entries;
}

void LocalStore::Reload() {
  std::lock_guard lock(mutex);
  loaded.reset();
}

}  // namespace Engine
