/*
 * Checks, counts and cuts UTF-8 by its byte patterns. The check decodes each code point in full,
 * while the other functions only tell continuation bytes (10xxxxxx) from the rest and so rely on
 * well-formed text. The cuts return views into the caller's text.
 */
#include "engine/text/Utf8.h"

#include <optional>

namespace Engine::Utf8 {

namespace {
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

struct Lead {
  std::size_t length;
  char32_t bits;
  char32_t smallest;  // below this the form is overlong
};
std::optional<Lead> ReadLead(unsigned char byte) {
  if (byte < 0x80) return Lead{1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return Lead{2, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return Lead{3, byte & 0x0Fu, 0x800};
  if ((byte & 0xF8) == 0xF0) return Lead{4, byte & 0x07u, 0x10000};
  return std::nullopt;
}
}  // namespace

bool IsValid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = ReadLead(static_cast<unsigned char>(text[at]));
    if (!lead || at + lead->length > text.size()) return false;
    char32_t value = lead->bits;
    for (std::size_t i = 1; i < lead->length; ++i) {
      if (!IsContinuation(text[at + i])) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC.
      value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    }
    if (value < lead->smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    at += lead->length;
  }
  return true;
}

std::size_t Length(std::string_view text) {
  std::size_t count = 0;
  for (char byte : text) count += IsContinuation(byte) ? 0u : 1u;
  return count;
}

std::string_view KeepFirst(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t kept = 0; at < text.size(); ++at) {
    // Stops at the lead byte of the first code point not kept, so the last kept one retains its
    // continuation bytes.
    if (!IsContinuation(text[at]) && kept++ == count) break;
  }
  return text.substr(0, at);
}

std::string_view DropLast(std::string_view text, std::size_t count) {
  const std::size_t length = Length(text);
  // Dropping as many as there are or more gives an empty view; the subtraction would wrap around.
  return KeepFirst(text, count < length ? length - count : 0);
}

}  // namespace Engine::Utf8
