#pragma once
#include <filesystem>

namespace Valdrenn::Content {

// The folder the game's content is read from: $VALDRENN_CONTENT_DIR if set, else the source tree's content/
// folder when it exists (development builds), else "content" next to the executable.
std::filesystem::path ContentFolder();

}  // namespace Valdrenn::Content
