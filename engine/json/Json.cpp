#include "engine/json/Json.h"

namespace Engine {

namespace {

// Why the arrays and objects of `text` nest deeper than MAX_JSON_DEPTH, or nothing. Counts brackets outside
// strings, so the parser that follows never builds a value deeper than that.
std::optional<std::string> DepthError(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MAX_JSON_DEPTH) {
        return "nesting deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels at byte " + std::to_string(i + 1);
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  if (std::optional<std::string> tooDeep = DepthError(text)) {
    if (error != nullptr) *error = *tooDeep;
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& failure) {  // parse errors, and numbers beyond a double (out_of_range)
    if (error != nullptr) *error = failure.what();
    return std::nullopt;
  }
}

}  // namespace Engine
