/*
 * Makes a name fit to show: invalid UTF-8 gives an empty string, control and direction characters
 * are dropped, and a long rest is cut to end in an ellipsis. Validity is checked first because
 * Decode reads the following bytes without a bounds check.
 */
#include "game/profile/DisplayName.h"

#include <cstdint>

#include "engine/text/Utf8.h"

namespace Valdrenn {

namespace {

// The code point of the well-formed sequence at `at`, and its length.
std::uint32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[at + i])); };
  const std::uint32_t lead = byte(0);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length == 1) return lead;
  // The mask keeps the lead byte's payload: 0xC3 0xA9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
  std::uint32_t point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) point = (point << 6) | (byte(i) & 0x3F);
  return point;
}

bool IsControl(std::uint32_t point) {
  return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x200E || point == 0x200F ||
         (point >= 0x2028 && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

}  // namespace

std::string DisplayName(std::string_view name) {
  if (!Engine::Utf8::IsValid(name)) return "";
  std::string shown;
  for (std::size_t at = 0, length = 0; at < name.size(); at += length) {
    if (!IsControl(Decode(name, at, length))) shown += name.substr(at, length);
  }
  // Dropped characters do not count towards the limit; the ellipsis does.
  if (Engine::Utf8::Length(shown) <= SHOWN_NAME_LENGTH) return shown;
  return std::string(Engine::Utf8::KeepFirst(shown, SHOWN_NAME_LENGTH - 1)) + "\u2026";
}

}  // namespace Valdrenn
