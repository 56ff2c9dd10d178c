// The database's path parser, and the tree's stored form: any bytes as a path. A valid path holds a value that
// comes back from its leaves; an invalid one is refused with a reason that names it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "services/cloud/TreeLeaves.h"
#include "services/cloud/TreePath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::string> error = Services::PathError(path)) {
    if (error->find("invalid database path") != 0) std::abort();
    return 0;
  }
  Engine::LogCapture quiet;
  const Engine::Json value = Engine::Json::parse(R"({"a": [1, "x", true], "b": {"c": 2.5}})");
  try {
    const std::vector<Services::TreeLeaf> leaves = Services::FlattenTree(path, value);
    if (Services::AssembleTree(path, leaves) != value) std::abort();
  } catch (const std::invalid_argument&) {
    // deeper than the tree allows once the value's levels are added: refused, which is fine
  }
  for (std::string_view segment : Services::SplitPath(path)) {
    if (Services::SegmentError(segment)) std::abort();
  }
  return 0;
}
