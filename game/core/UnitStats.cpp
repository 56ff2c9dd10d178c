/*
 * Looks up walking speed in a table ordered like the SpeedType values: Normal, value 2, gives
 * 1.15.
 */
#include "game/core/UnitStats.h"

#include <array>

namespace Valdrenn {

float UnitStats::GetSpeed() const {
  static constexpr std::array<float, 5> SPEEDS{0.7f, 1.0f, 1.15f, 1.3f, 1.6f};
  const int index = static_cast<int>(_speedType);
  return index >= 0 && index < static_cast<int>(SPEEDS.size()) ? SPEEDS[static_cast<std::size_t>(index)] : 0.0f;
}

}  // namespace Valdrenn
