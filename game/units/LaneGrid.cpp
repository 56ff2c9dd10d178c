#include "game/units/LaneGrid.h"

#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/units/Unit.h"

namespace Valdrenn::Gameplay::Units {

namespace {
constexpr float FARTHEST_CELL = 1024;  // a few hundred times any lane's length
}  // namespace

int LaneGrid::CellOf(float x) {
  const float cell = std::floor(x / CELL_WIDTH);
  // Written so that not a number goes to the first cell.
  return static_cast<int>(cell >= -FARTHEST_CELL ? (cell <= FARTHEST_CELL ? cell : FARTHEST_CELL) : -FARTHEST_CELL);
}

void LaneGrid::Moved(const Unit& unit) {
  if (!_stale && unit.filing.build == _build && CellOf(unit.transform().position().x) != unit.filing.cell) {
    _stale = true;
  }
}

void LaneGrid::Refresh() {
  if (!_stale) return;
  _stale = false;
  ++_build;
  _byRank.clear();
  for (const std::vector<Unit*>& list : _lists) _byRank.insert(_byRank.end(), list.begin(), list.end());
  int lowest = INT_MAX, highest = INT_MIN;
  for (Unit* unit : _byRank) {
    unit->filing = {CellOf(unit->transform().position().x), _build};
    lowest = std::min(lowest, unit->filing.cell);
    highest = std::max(highest, unit->filing.cell);
  }
  _firstCell = _byRank.empty() ? 0 : lowest;
  _cells.resize(_byRank.empty() ? 0 : static_cast<std::size_t>(highest - lowest + 1));
  for (std::vector<int>& cell : _cells) cell.clear();
  for (std::size_t rank = 0; rank < _byRank.size(); ++rank) {
    _cells[static_cast<std::size_t>(_byRank[rank]->filing.cell - lowest)].push_back(static_cast<int>(rank));
  }
}

}  // namespace Valdrenn::Gameplay::Units
