/*
 * Tries the places in order and checks only the source tree's folder for existence; an empty
 * environment variable counts as unset.
 */
#include "game/content/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace Valdrenn::Content {

std::filesystem::path ContentFolder() {
  if (const char* folder = std::getenv("VALDRENN_CONTENT_DIR"); folder && *folder) return folder;
  const std::filesystem::path source = VALDRENN_SOURCE_CONTENT_DIR;
  std::error_code error;
  if (std::filesystem::is_directory(source, error)) return source;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "content";
}

}  // namespace Valdrenn::Content
