/*
 * Converts between a JSON value and the flat list of scalar leaves it is stored as. Flattening
 * walks the value depth first, carrying the path and depth along. Assembling hangs each leaf into
 * a name-sorted tree, and a second pass copies that tree into the ordered JSON type and restores
 * arrays. Writing is strict and throws on the first bad name or excess depth, while reading logs a
 * leaf it cannot place and goes on with the rest.
 */
#include "services/cloud/TreeLeaves.h"

#include <charconv>
#include <stdexcept>

#include "engine/log/Log.h"
#include "services/cloud/TreePath.h"

namespace Services {

namespace {

using Engine::Json;

void Flatten(const std::string& path, std::size_t depth, const Json& value, std::vector<TreeLeaf>& leaves) {
  if (value.is_null()) return;
  if (!value.is_structured()) {
    leaves.push_back(TreeLeaf{path, value.dump()});
    return;
  }
  // `depth` is the number of segments in `path`. At depth 64 a scalar is still stored, but an
  // array or object is refused, even an empty one.
  if (depth + 1 > MAX_PATH_SEGMENTS) {
    throw std::invalid_argument("JSON at " + Quoted(path) + " is deeper than " +
                                std::to_string(MAX_PATH_SEGMENTS) + " levels");
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) Flatten(JoinPath(path, std::to_string(i)), depth + 1, value[i], leaves);
    return;
  }
  for (const auto& [key, child] : value.items()) {
    if (std::optional<std::string> error = SegmentError(key)) {
      throw std::invalid_argument("invalid member name " + Quoted(key) + " in JSON at " + Quoted(path) + ": " + *error);
    }
    Flatten(JoinPath(path, key), depth + 1, child, leaves);
  }
}

// Whether `key` is the canonical decimal form of an index below `count`.
bool IsIndexBelow(const std::string& key, std::size_t count) {
  // "0" passes and "07" does not: ToOrdered looks elements up by std::to_string, which never
  // writes a leading zero.
  if (key.empty() || (key.size() > 1 && key[0] == '0')) return false;
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
  return error == std::errc() && end == key.data() + key.size() && index < count;
}

// From the sorted build tree to the ordered form, turning index-keyed objects back into arrays.
Json ToOrdered(const nlohmann::json& node) {
  if (!node.is_object()) return Json(node);
  bool isArray = !node.empty();
  // Names are distinct, so n canonical indices below n must be exactly 0 to n-1. With "0" and "2"
  // the size is 2, "2" is not below it, and the node stays an object.
  for (const auto& [key, child] : node.items()) isArray = isArray && IsIndexBelow(key, node.size());
  if (isArray) {
    Json array = Json::array();
    // Elements are fetched by number because the sorted members would put "10" before "2".
    for (std::size_t i = 0; i < node.size(); ++i) array.push_back(ToOrdered(node.at(std::to_string(i))));
    return array;
  }
  Json object = Json::object();
  for (const auto& [key, child] : node.items()) object[key] = ToOrdered(child);
  return object;
}

// Why a stored leaf cannot be part of a tree, or nothing when it can.
std::optional<std::string> LeafError(const TreeLeaf& leaf, Json& value) {
  if (std::optional<std::string> error = PathError(leaf.path)) return error;
  std::string error;
  std::optional<Json> parsed = Engine::ParseJson(leaf.value, &error);
  if (!parsed) return "its value is not JSON: " + error;
  // The cut at 40 bytes may split a UTF-8 sequence; Quoted replaces the broken bytes instead of
  // throwing.
  if (parsed->is_structured() || parsed->is_null()) return "its value " + Quoted(leaf.value.substr(0, 40)) + " is not a scalar";
  value = std::move(*parsed);
  return std::nullopt;
}

}  // namespace

std::vector<TreeLeaf> FlattenTree(std::string_view path, const Engine::Json& value) {
  std::vector<TreeLeaf> leaves;
  Flatten(std::string(path), SplitPath(path).size(), value, leaves);
  return leaves;
}

Engine::Json AssembleTree(std::string_view path, const std::vector<TreeLeaf>& leaves) {
  nlohmann::json root;  // sorted members while building
  for (const TreeLeaf& leaf : leaves) {
    Json value;
    if (std::optional<std::string> error = LeafError(leaf, value)) {
      Engine::Log::Error("the stored value at " + Quoted(leaf.path.substr(0, 200)) + " is left out of the read: " + *error);
      continue;
    }
    nlohmann::json* node = &root;
    // A leaf at `path` itself skips the walk and becomes the whole value. The prefix is cut by
    // length alone, so the leaves must lie at or below `path`: for "a/b", the leaf "a/b/c/0"
    // leaves "c/0".
    if (leaf.path.size() > path.size()) {
      const std::string_view below = std::string_view(leaf.path).substr(path.empty() ? 0 : path.size() + 1);
      for (std::string_view segment : SplitPath(below)) {
        // Stopping on a scalar leaves `node` non-null, so the check after the walk reports the
        // conflict.
        if (!node->is_null() && !node->is_object()) break;
        // Indexing a null node turns it into an object and adds a null child, which marks a free
        // place.
        node = &(*node)[std::string(segment)];
      }
    }
    // A taken place means a scalar above, a duplicate path or members already built below. The
    // leaf that came first stays.
    if (!node->is_null()) {
      Engine::Log::Error("the stored value at " + Quoted(leaf.path.substr(0, 200)) +
                         " is left out of the read: another stored value lies above or below it");
      continue;
    }
    *node = nlohmann::json(value);
  }
  return ToOrdered(root);
}

}  // namespace Services
