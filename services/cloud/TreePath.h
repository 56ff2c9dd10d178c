#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Services {

// Locations in the cloud tree are "/"-separated paths from the root; "" is the root itself. A segment is
// non-empty, not "." or "..", valid UTF-8 without control characters, and holds no "/".
inline constexpr std::size_t MAX_PATH_SEGMENTS = 64;

// Why `segment` cannot name a child, or nothing when it can.
std::optional<std::string> SegmentError(std::string_view segment);
// Why `path` is not a valid location (with the path in the text), or nothing when it is.
std::optional<std::string> PathError(std::string_view path);

// The path of `child` (itself a "/"-separated path) below `parent`. An empty `child` gives a path with an empty
// segment, so it is refused like any other.
std::string JoinPath(std::string_view parent, std::string_view child);
std::vector<std::string_view> SplitPath(std::string_view path);
// Whether `path` is `ancestor` or lies below it, segment by segment ("" holds everything).
bool PathIsWithin(std::string_view path, std::string_view ancestor);
// `text` as a JSON string literal, for error messages: quoted, control characters escaped.
std::string Quoted(std::string_view text);

}  // namespace Services
