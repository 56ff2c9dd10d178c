/*
 * Rebuilds the grid lazily: changes only mark it stale, and the next query files all units afresh
 * under a new build number.
 */
#include "game/units/lane/LaneGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Gameplay::Units {

void LaneGrid::LeftCell(const Unit& unit) {
  // A filing from an older build says nothing about the present entries.
  if (unit.filing.build == _build) _stale = true;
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
    _entries.push_back({unit.filing.cell, rank});
  }
  // Entries arrive in rank order, and a stable sort keeps it within each cell.
  std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.cell < b.cell; });
}

}  // namespace Valdrenn::Gameplay::Units
