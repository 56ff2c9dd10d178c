#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace Services {

// The stored form of the cloud tree: one leaf per scalar, keyed by its full path. A subtree is every leaf at
// or below its path; no leaf lies below another leaf.
struct TreeLeaf {
  std::string path;
  std::string value;  // the scalar as compact JSON text
};

// The leaves that store `value` at `path`. Object members and array elements (keyed "0", "1", …) become
// children; null and empty containers store nothing, so they leave the location absent. Throws
// std::invalid_argument for a member name that is not a valid segment or a tree deeper than allowed.
std::vector<TreeLeaf> FlattenTree(std::string_view path, const Engine::Json& value);

// The value at `path` built from the leaves at or below it (in any order); null when there are none. Object
// members come back sorted by name; an object whose names are exactly "0" … "n-1" comes back as an array.
Engine::Json AssembleTree(std::string_view path, const std::vector<TreeLeaf>& leaves);

}  // namespace Services
