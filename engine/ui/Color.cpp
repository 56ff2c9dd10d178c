/*
 * Parses `#RRGGBB` or `#RRGGBBAA` into channels from 0 to 1, with alpha 1 when it is left out.
 */
#include "engine/ui/Color.h"

#include <charconv>

namespace Engine {

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex.front() != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, channel = 0; i < hex.size(); i += 2, ++channel) {
    unsigned value = 0;
    const char* first = hex.data() + i;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // `from_chars` stops at a wrong digit without an error, so `1G` would read as 1 if the end
    // were not compared.
    if (error != std::errc{} || end != first + 2) return std::nullopt;
    channels[channel] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Engine
