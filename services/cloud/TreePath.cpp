/*
 * Splits, joins and checks the paths of the cloud tree. SplitPath keeps empty segments, so
 * PathError can refuse leading, doubled and trailing slashes simply by passing each segment to
 * SegmentError. The checks return their reason as text and leave it to the caller whether to throw
 * or log.
 */
#include "services/cloud/TreePath.h"

#include <algorithm>

#include "engine/json/Json.h"
#include "engine/text/Utf8.h"

namespace Services {

namespace {

// Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
// count as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

}  // namespace

std::optional<std::string> SegmentError(std::string_view segment) {
  if (segment.empty()) return "empty segment";
  if (segment == "." || segment == "..") return "segment " + Quoted(segment) + " is not allowed";
  if (segment.find('/') != std::string_view::npos) return "segment " + Quoted(segment) + " contains \"/\"";
  if (std::any_of(segment.begin(), segment.end(), IsControl)) {
    return "segment " + Quoted(segment) + " contains a control character";
  }
  if (!Engine::Utf8::IsValid(segment)) return "segment " + Quoted(segment) + " is not valid UTF-8";
  return std::nullopt;
}

std::optional<std::string> PathError(std::string_view path) {
  if (path.empty()) return std::nullopt;
  const std::vector<std::string_view> segments = SplitPath(path);
  std::optional<std::string> reason;
  if (segments.size() > MAX_PATH_SEGMENTS) {
    reason = "deeper than " + std::to_string(MAX_PATH_SEGMENTS) + " segments";
  }
  // Stops at the first reason found, so a path that is too deep is reported as such without
  // looking at its segments.
  for (std::size_t i = 0; i < segments.size() && !reason; ++i) reason = SegmentError(segments[i]);
  if (!reason) return std::nullopt;
  return "invalid database path " + Quoted(path) + ": " + *reason;
}

std::string JoinPath(std::string_view parent, std::string_view child) {
  // Below the root, "a" stays "a" rather than "/a". An empty child gives "/", since "" would name
  // the root itself.
  if (parent.empty() && !child.empty()) return std::string(child);
  return std::string(parent) + "/" + std::string(child);
}

// The views point into the text behind `path`, which must outlive them. "a//b" gives "a", "" and
// "b".
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> segments;
  if (path.empty()) return segments;
  for (;;) {
    const std::size_t slash = path.find('/');
    segments.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return segments;
    path.remove_prefix(slash + 1);
  }
}

bool PathIsWithin(std::string_view path, std::string_view ancestor) {
  if (ancestor.empty()) return true;
  // The character after the prefix must be a slash, or "ab" would count as lying within "a".
  return path.starts_with(ancestor) && (path.size() == ancestor.size() || path[ancestor.size()] == '/');
}

std::string Quoted(std::string_view text) {
  // The replace handler is needed because SegmentError quotes text that is not valid UTF-8, on
  // which dump throws by default.
  return Engine::Json(std::string(text)).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

}  // namespace Services
