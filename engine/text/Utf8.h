#pragma once
#include <cstddef>
#include <string_view>

namespace Engine::Utf8 {

// Whether the text is well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates or
// values above U+10FFFF.
bool IsValid(std::string_view text);
// For well-formed text: how many code points it holds, it without its last `count` code points, and its first
// `count` code points.
std::size_t Length(std::string_view text);
std::string_view DropLast(std::string_view text, std::size_t count);
std::string_view KeepFirst(std::string_view text, std::size_t count);

}  // namespace Engine::Utf8
