/*
 * Turns a request's JSON text into checked pieces, throwing Refused with status 400 at the first
 * thing that does not fit. BodyOf guarantees an object, which the other functions need for their
 * lookups by key. WritesOf guarantees the same for each element of its list, but leaves the
 * elements' own keys unchecked; PathOf and ValueOf check those.
 */
#include "server/Requests.h"

namespace Server {

using Engine::Json;

Json BodyOf(const std::string& text) {
  std::string error;
  std::optional<Json> body = Engine::ParseJson(text, &error);
  if (!body) throw Refused{400, "the request body is not valid JSON: " + error};
  if (!body->is_object()) throw Refused{400, "the request body must be a JSON object"};
  return *body;
}

std::string PathOf(const Json& request) {
  const auto path = request.find("path");
  if (path == request.end() || !path->is_string()) throw Refused{400, "the request needs a \"path\" text"};
  return path->get<std::string>();
}

WriteValue ValueOf(const Json& write) {
  // Counts the keys present, not their values: {"value": null} counts 1 and passes, while "value"
  // beside "raw" counts 2 and is refused.
  const int given = int(write.contains("value")) + int(write.contains("raw")) + int(write.contains("serverTimestamp"));
  if (given != 1) throw Refused{400, "a write needs exactly one of \"value\", \"raw\" and \"serverTimestamp\""};
  if (write.contains("value")) return {write["value"]};
  if (write.contains("serverTimestamp")) {
    if (write["serverTimestamp"] != true) throw Refused{400, "\"serverTimestamp\" must be true"};
    return {Json(), true};
  }
  if (!write["raw"].is_string()) throw Refused{400, "\"raw\" must be a text of JSON"};
  std::string error;
  // A raw text of "5" becomes the number 5 here, not a text.
  std::optional<Json> parsed = Engine::ParseJson(write["raw"].get<std::string>(), &error);
  if (!parsed) throw Refused{400, "invalid JSON text: " + error};
  return {*parsed};
}

std::vector<Json> WritesOf(const Json& update) {
  const auto writes = update.find("writes");
  if (writes == update.end() || !writes->is_array() || writes->empty()) {
    throw Refused{400, "an update needs a \"writes\" list of at least one write"};
  }
  for (const Json& write : *writes) {
    if (!write.is_object()) throw Refused{400, "each of an update's writes must be a JSON object"};
  }
  return writes->get<std::vector<Json>>();
}

}  // namespace Server
