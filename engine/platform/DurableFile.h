#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Replaces `file` with `text` so that a crash leaves the old file or the new one, never a part of either: writes a
// temporary file beside it under a name no other writer uses, with the permissions `mode`, syncs it, renames it
// over the file and syncs the folder. Gives what failed (the step, the file and the system's reason), or nothing
// when the text is on disk; a failed write leaves no temporary file behind.
std::optional<std::string> WriteFileDurably(const std::filesystem::path& file, std::string_view text, mode_t mode);

// Moves `file` (a link itself, not what it names) out of the way beside itself, keeping its bytes, to
// "<name>.<label>-<UTC time>" ("-2", "-3", … after it when that is taken); gives the new name. Throws
// std::filesystem::filesystem_error when it cannot be moved.
std::filesystem::path SetFileAside(const std::filesystem::path& file, std::string_view label);

}  // namespace Engine
