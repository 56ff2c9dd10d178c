#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// JSON with members kept in the order they were added.
using Json = nlohmann::ordered_json;

// How deeply arrays and objects may nest in untrusted JSON text. Everything below a reader may then recurse (copy,
// compare, print) without running out of stack.
inline constexpr int MAX_JSON_DEPTH = 64;

// Parses untrusted text; never throws. Refuses, with the reason in `error` when asked: text that is not JSON,
// invalid UTF-8, a number beyond the range of a double, and nesting deeper than MAX_JSON_DEPTH.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// The number in `json` as a T when T holds it: integers exactly, floating-point values finite and within T's range
// (an integer is a fine float). Nothing for any other value.
template <class T>
std::optional<T> NumberAs(const Json& json) {
  if constexpr (std::is_integral_v<T>) {
    if (json.is_number_unsigned()) {
      const std::uint64_t value = json.get<std::uint64_t>();
      if (!std::in_range<T>(value)) return std::nullopt;
      return static_cast<T>(value);
    }
    if (!json.is_number_integer()) return std::nullopt;
    const std::int64_t value = json.get<std::int64_t>();
    if (!std::in_range<T>(value)) return std::nullopt;
    return static_cast<T>(value);
  } else {
    static_assert(std::is_floating_point_v<T>);
    if (!json.is_number()) return std::nullopt;
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
      return std::nullopt;
    }
    return static_cast<T>(value);
  }
}

// One member of a plain record: its JSON name and the field it maps to. A record lists its members once, in
// field order:  static constexpr auto JsonFields = std::make_tuple(JsonField("name", &User::name), ...);
// A record whose header should not bring in the JSON library lists them in a specialization of JsonMembers
// beside its JSON code instead:  template <> struct Engine::JsonMembers<User> { static constexpr auto fields = ...; };
template <class Record, class Value>
struct JsonFieldOf {
  const char* name;
  Value Record::*field;
};
template <class Record, class Value>
constexpr JsonFieldOf<Record, Value> JsonField(const char* name, Value Record::*field) {
  return {name, field};
}

template <class Record>
struct JsonMembers;
template <class Record>
  requires requires { Record::JsonFields; }
struct JsonMembers<Record> {
  static constexpr const auto& fields = Record::JsonFields;
};

// A decoded record and the members that had to be left at their defaults because their type was wrong.
template <class Record>
struct JsonDecoded {
  Record value;
  std::vector<std::string> problems;
};

namespace JsonDetail {
template <class T>
concept JsonRecord = requires { JsonMembers<T>::fields; };
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
Json Encode(const T& value);

template <class T>
bool Decode(const Json& json, T& out, const std::string& where, std::vector<std::string>& problems);

template <class Record>
Json EncodeRecord(const Record& record) {
  Json json = Json::object();
  std::apply([&](const auto&... fields) { ((json[fields.name] = Encode(record.*(fields.field))), ...); },
             JsonMembers<Record>::fields);
  return json;
}

template <class Record>
bool DecodeRecord(const Json& json, Record& record, const std::string& where, std::vector<std::string>& problems) {
  if (!json.is_object()) return false;
  std::apply(
      [&](const auto&... fields) {
        (
            [&] {
              auto member = json.find(fields.name);
              if (member == json.end()) return;
              auto value = record.*(fields.field);
              const std::string path = where.empty() ? fields.name : where + "." + fields.name;
              if (Decode(*member, value, path, problems)) {
                record.*(fields.field) = std::move(value);
              }
            }(),
            ...);
      },
      JsonMembers<Record>::fields);
  return true;
}

template <class T>
Json Encode(const T& value) {
  if constexpr (JsonRecord<T>) {
    return EncodeRecord(value);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(Encode(element));
    return array;
  } else {
    return Json(value);
  }
}

template <class T>
bool Decode(const Json& json, T& out, const std::string& where, std::vector<std::string>& problems) {
  auto wrong = [&] {
    problems.push_back(where + ": expected " + (JsonRecord<T>                                            ? "an object"
                                         : IsVector<T>::value                                       ? "an array"
                                         : std::is_arithmetic_v<T> && !std::is_same_v<T, bool> ? "a number in range"
                                                                                                    : "a value of another type"));
    return false;
  };
  if constexpr (JsonRecord<T>) {
    T record = out;
    if (!DecodeRecord(json, record, where, problems)) return wrong();
    out = std::move(record);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return wrong();
    // An element of the wrong type keeps the default's element at its place (a new element's value past its end).
    T values;
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type element = i < out.size() ? typename T::value_type(out[i]) : typename T::value_type{};
      Decode(json[i], element, where + "[" + std::to_string(i) + "]", problems);
      values.push_back(std::move(element));
    }
    out = std::move(values);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return wrong();
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
    const std::optional<T> number = NumberAs<T>(json);
    if (!number) return wrong();
    out = *number;
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return wrong();
    out = json.get<std::string>();
    return true;
  } else {
    static_assert(sizeof(T) == 0, "this field type has no JSON mapping");
  }
}
}  // namespace JsonDetail

// The record's JSON form: members in field order, nested records and lists included.
template <class Record>
Json ToJson(const Record& record) {
  return JsonDetail::Encode(record);
}
// Compact JSON text of the record.
template <class Record>
std::string ToJsonText(const Record& record) {
  return ToJson(record).dump();
}
// Decodes by member name: unknown members are ignored, missing ones keep the defaults of a new record, and members
// of the wrong type keep their defaults too and are named in `problems`, as do list elements (each keeps the
// default list's element at its place; the rest of the list is read). A non-object gives a new record and a
// problem.
template <class Record>
JsonDecoded<Record> FromJson(const Json& json) {
  JsonDecoded<Record> decoded{Record{}, {}};
  if (!JsonDetail::DecodeRecord(json, decoded.value, "", decoded.problems)) {
    decoded.problems.push_back("expected an object");
  }
  return decoded;
}

}  // namespace Engine
