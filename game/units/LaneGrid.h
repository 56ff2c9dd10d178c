#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Valdrenn::Gameplay::Units {

class Unit;

// One side's units filed in cells of equal width along the lane (the lane is long and narrow), so that a target
// search or a hit test looks only at the units near it instead of every enemy. It is rebuilt from the side's
// lists when they change or a unit has moved into another cell, which its units report, and hands out the units
// near a stretch of x in list order, so a search over them picks exactly what a walk over the whole lists picks.
class LaneGrid {
 public:
  static constexpr int LIST_COUNT = 8;
  using Lists = std::array<std::vector<Unit*>, LIST_COUNT>;
  static constexpr float CELL_WIDTH = 1;

  // Where a unit was filed: its cell, in which build of which grid.
  struct Filing {
    int cell = 0;
    std::uint64_t build = 0;
  };

  explicit LaneGrid(const Lists& lists) : _lists(lists) {}
  LaneGrid(const LaneGrid&) = delete;
  LaneGrid& operator=(const LaneGrid&) = delete;

  // The lists have changed.
  void Invalidate() { _stale = true; }
  // Told by a unit of these lists whenever its transform changes.
  void Moved(const Unit& unit);

  // Calls `visit` in list order (list 0 to 7, each in its order) with every listed unit whose x lies within
  // [left, right], and with some beyond that stretch: the caller still tests each. `visit` must not query the
  // grid again.
  template <class Visit>
  void ForEachNear(float left, float right, Visit&& visit) {
    Refresh();
    const int first = std::max(CellOf(left) - 1, _firstCell);
    const int last = std::min(CellOf(right) + 1, _firstCell + static_cast<int>(_cells.size()) - 1);
    _near.clear();
    for (int cell = first; cell <= last; ++cell) {
      const std::vector<int>& ranks = _cells[static_cast<std::size_t>(cell - _firstCell)];
      _near.insert(_near.end(), ranks.begin(), ranks.end());
    }
    std::sort(_near.begin(), _near.end());
    for (const int rank : _near) visit(_byRank[static_cast<std::size_t>(rank)]);
  }

 private:
  // The cell of x; the cells end far beyond any lane, so a position off every lane (or not a number) still has one.
  static int CellOf(float x);
  void Refresh();

  const Lists& _lists;
  bool _stale = true;
  std::uint64_t _build = 0;
  std::vector<Unit*> _byRank;            // the units in list order
  int _firstCell = 0;                    // the cell of _cells[0]
  std::vector<std::vector<int>> _cells;  // per cell, the ranks of its units, ascending
  std::vector<int> _near;                // scratch of ForEachNear
};

}  // namespace Valdrenn::Gameplay::Units
