#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace Server {

// A request refused with its HTTP status; the client gets {"error"} and nothing changes.
struct Refused {
  int status;
  std::string error;
};

// The request body as a JSON object; throws Refused (400) otherwise.
Engine::Json BodyOf(const std::string& text);
// The "path" text of a read or write; throws Refused (400) when there is none.
std::string PathOf(const Engine::Json& request);

// What a write puts at its path: exactly one of "value", "raw" (JSON text) or "serverTimestamp": true.
struct WriteValue {
  Engine::Json value;
  bool serverTimestamp = false;
};
// Throws Refused (400) for anything else.
WriteValue ValueOf(const Engine::Json& write);

// The writes of an update: {"writes": [{"path", "value" | "raw" | "serverTimestamp": true}, ...]}, at least one;
// throws Refused (400) otherwise.
std::vector<Engine::Json> WritesOf(const Engine::Json& update);

}  // namespace Server
