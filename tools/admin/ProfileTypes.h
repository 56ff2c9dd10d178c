#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace Admin {

// Why writing `value` at `path` would leave a player's profile ("users/<id>/…") holding a value of another type than
// the game keeps there: a text for the name; 32-bit integers for the level, experience, gold, gems, rating, the
// counters, each card's level and copies and each deck card; booleans for the prize marks and the two switches; the
// lists and card records where the game keeps them (list elements keyed by index). Nothing when the types are the
// game's, when null removes the value, or when the game keeps nothing there.
std::optional<std::string> ProfileTypeError(std::string_view path, const Engine::Json& value);

}  // namespace Admin
