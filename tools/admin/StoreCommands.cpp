#include <charconv>
#include <cmath>
#include <cstdint>
#include <variant>

#include "engine/json/Json.h"
#include "engine/store/LocalStore.h"
#include "engine/text/Utf8.h"
#include "game/profile/SaveSystem.h"
#include "tools/admin/Commands.h"

namespace Admin {

namespace {

using Engine::Json;
using Engine::LocalStore;
using StoreValue = std::variant<int, float, std::string>;

// Indexed by the active alternative of StoreValue, so the order must match the order of its types.
constexpr const char* TYPE_NAMES[] = {"int", "float", "string"};

// Whole means the entire text, not an integer: 12-3 stops the parser after 12 and gives nullopt,
// as does a number out of range for the type.
template <class Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The type a key keeps: the game's own for the keys it uses, else the type stored under it; none for a new key.
std::optional<LocalStore::Type> KeyType(const std::string& key) {
  if (const std::optional<LocalStore::Type> known = Valdrenn::SaveSystem::KeyType(key)) return known;
  for (const LocalStore::Entry& entry : LocalStore::Entries()) {
    if (entry.key == key) return entry.type;
  }
  return std::nullopt;
}

// VALUE given as a text: with --string, or in double quotes (JSON string form); nothing otherwise.
std::optional<std::string> GivenText(const std::string& text, bool asString) {
  if (asString) return text;
  if (!text.starts_with('"')) return std::nullopt;
  const std::optional<Json> quoted = Engine::ParseJson(text);
  if (!quoted || !quoted->is_string()) throw UsageError("VALUE " + text + " is not a complete quoted text");
  return quoted->get<std::string>();
}

std::optional<int> Integer(const std::string& text) {
  if (text.find_first_not_of("-0123456789") != std::string::npos) return std::nullopt;
  const std::optional<std::int64_t> wide = WholeNumber<std::int64_t>(text);
  if (!wide) return std::nullopt;
  if (*wide < INT32_MIN || *wide > INT32_MAX) throw UsageError("VALUE " + text + " does not fit an int");
  return static_cast<int>(*wide);
}

// An integer or digits with one dot.
std::optional<float> Number(const std::string& text) {
  if (text.empty() || text.find_first_not_of("-0123456789.") != std::string::npos) return std::nullopt;
  const std::optional<float> number = WholeNumber<float>(text);
  if (number && std::isfinite(*number)) return number;
  return std::nullopt;
}

// The typed value of `store set`. A key that has a type takes its value in that type: any text for a string, an
// integer for an int, an integer or a number with a dot for a float. A new key takes the value's form: a text
// with --string or in quotes, an integer as int, digits with one dot as float. Anything else is refused.
StoreValue ParseValue(const std::string& text, bool asString, std::optional<LocalStore::Type> type) {
  if (!Engine::Utf8::IsValid(text)) throw UsageError("VALUE is not valid UTF-8");
  const std::optional<std::string> given = GivenText(text, asString);
  const LocalStore::Type wanted = type                                  ? *type
                                  : given                               ? LocalStore::Type::String
                                  : text.find('.') == std::string::npos ? LocalStore::Type::Int
                                                                        : LocalStore::Type::Float;
  if (wanted == LocalStore::Type::String) return given ? *given : text;
  if (!given) {
    if (wanted == LocalStore::Type::Int) {
      if (const std::optional<int> whole = Integer(text)) return *whole;
    } else if (const std::optional<float> number = Number(text)) {
      return *number;
    }
  }
  if (!type) {
    throw UsageError("VALUE " + text +
                     " is neither an integer nor a number with a dot; use --string or quotes for a text");
  }
  throw UsageError("the key holds " + std::string(wanted == LocalStore::Type::Int ? "an int" : "a float") + ": VALUE " +
                   text + " is not " + (wanted == LocalStore::Type::Int ? "an integer" : "a number"));
}

// A float in its shortest exact decimal form, so 0.1 prints as 0.1.
Json FloatJson(float value) {
  // Converting the float directly would widen it to double and print 0.10000000149011612 for 0.1.
  // A float of 2 becomes the text 2 and prints without a dot, so the type field is what tells it
  // from an int.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return Json::parse(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// Searches the entries first because the entry's type selects the getter; an absent key gives
// nullopt without calling one.
std::optional<StoreValue> Stored(const std::string& key) {
  for (const LocalStore::Entry& entry : LocalStore::Entries()) {
    if (entry.key != key) continue;
    switch (entry.type) {
      case LocalStore::Type::Int: return LocalStore::GetInt(key);
      case LocalStore::Type::Float: return LocalStore::GetFloat(key);
      case LocalStore::Type::String: return LocalStore::GetString(key);
    }
  }
  return std::nullopt;
}

// One key as a JSON line: {"key": …, "type": "int" | "float" | "string", "value": …}; null when absent.
Json Line(const std::string& key) {
  const std::optional<StoreValue> value = Stored(key);
  if (!value) return nullptr;
  const Json json = std::visit(
      [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) return FloatJson(v);
        else return Json(v);
      },
      *value);
  return Json{{"key", key}, {"type", TYPE_NAMES[value->index()]}, {"value", json}};
}

void Write(const std::string& key, const StoreValue& value) {
  const Engine::DataFolderLock lock = HoldDataFolder();
  const bool written = std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) return LocalStore::SetInt(key, v);
        else if constexpr (std::is_same_v<T, float>) return LocalStore::SetFloat(key, v);
        else return LocalStore::SetString(key, v);
      },
      value);
  // Flush is tried only after the setter reports success, and the lock is still held while it
  // runs.
  if (!written || !LocalStore::Flush()) throw CommandFailed("the local store could not be written (see the log line above)");
}

}  // namespace

void RunStoreCommand(const std::vector<std::string>& words, bool asString, std::ostream& out) {
  const std::string action = words.empty() ? "" : words[0];
  if (asString && action != "set") throw UsageError("--string is only for store set");
  if (action == "list" && words.size() == 1) {
    for (const LocalStore::Entry& entry : LocalStore::Entries()) out << Line(entry.key).dump() << "\n";
  } else if (action == "get" && words.size() == 2) {
    out << Line(words[1]).dump() << "\n";
  } else if (action == "set" && words.size() == 3) {
    if (words[1].empty()) throw UsageError("empty KEY");
    if (!Engine::Utf8::IsValid(words[1])) throw UsageError("KEY is not valid UTF-8");
    Write(words[1], ParseValue(words[2], asString, KeyType(words[1])));
    out << Line(words[1]).dump() << "\n";
  } else {
    throw UsageError("expected store list, store get KEY or store set KEY VALUE");
  }
}

}  // namespace Admin
