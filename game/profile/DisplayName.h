#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Valdrenn {

// The most characters a shown name takes: registration's longest name, which the name plates are made for.
inline constexpr std::size_t SHOWN_NAME_LENGTH = 12;

// A player's name as a name plate shows it: without control characters (line breaks, tabs, direction overrides and
// the like, which a name written other than by registration may hold), and cut to SHOWN_NAME_LENGTH characters
// with an ellipsis when it is longer. Text that is not UTF-8 shows as nothing.
std::string DisplayName(std::string_view name);

}  // namespace Valdrenn
