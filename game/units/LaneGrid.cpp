#include "game/units/LaneGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/units/Unit.h"

namespace Valdrenn::Gameplay::Units {

namespace {
constexpr float FARTHEST_CELL = 1'000'000;  // the cells beyond, far off any lane, are one at each end
}  // namespace

int LaneGrid::CellOf(float x) {
  const float cell = std::floor(x / CELL_WIDTH);
  // Written so that not a number goes to the first cell.
  return static_cast<int>(cell >= -FARTHEST_CELL ? (cell <= FARTHEST_CELL ? cell : FARTHEST_CELL) : -FARTHEST_CELL);
}

void LaneGrid::Moved(const Unit& unit, float x) {
  if (!_stale && unit.filing.build == _build && CellOf(x) != unit.filing.cell) _stale = true;
}

void LaneGrid::Refresh() {
  if (!_stale) return;
  _stale = false;
  ++_build;
  _byRank.clear();
  for (const std::vector<Unit*>& list : _lists) _byRank.insert(_byRank.end(), list.begin(), list.end());
  _entries.clear();
  for (std::size_t rank = 0; rank < _byRank.size(); ++rank) {
    Unit& unit = *_byRank[rank];
    unit.filing = {CellOf(unit.transform().position().x), _build};
    _entries.push_back({unit.filing.cell, static_cast<int>(rank)});
  }
  // Entries arrive in rank order, which the stable sort keeps within a cell.
  std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.cell < b.cell; });
}

}  // namespace Valdrenn::Gameplay::Units
