#pragma once
#include <algorithm>
#include <array>
#include <cmath>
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

  // Where a unit was filed: its cell, and in which of the grid's builds.
  struct Filing {
    int cell = 0;
    std::uint64_t build = 0;
  };

  explicit LaneGrid(const Lists& lists) : _lists(lists) {}
  LaneGrid(const LaneGrid&) = delete;
  LaneGrid& operator=(const LaneGrid&) = delete;

  // The cell of x; the cells end far beyond any lane, so a position off every lane (or not a number) still has one.
  static int CellOf(float x) {
    const float cell = std::floor(x / CELL_WIDTH);
    // Written so that not a number goes to the first cell.
    return static_cast<int>(cell >= -FARTHEST_CELL ? (cell <= FARTHEST_CELL ? cell : FARTHEST_CELL) : -FARTHEST_CELL);
  }

  // The lists have changed.
  void Invalidate() { _stale = true; }
  // Told by a unit of these lists that it was placed anew outside the cell it was filed in.
  void LeftCell(const Unit& unit);

  // Calls `visit` in list order (list 0 to 7, each in its order) with every listed unit whose x lies within
  // [left, right], and with some beyond that stretch: the caller still tests each. `visit` must not query the
  // grid again.
  template <class Visit>
  void ForEachNear(float left, float right, Visit&& visit) {
    Refresh();
    const auto byCell = [](const Entry& entry, int cell) { return entry.cell < cell; };
    const auto first = std::lower_bound(_entries.begin(), _entries.end(), CellOf(left) - 1, byCell);
    const auto last = std::lower_bound(first, _entries.end(), CellOf(right) + 2, byCell);
    _near.clear();
    for (auto entry = first; entry != last; ++entry) _near.push_back(entry->rank);
    std::sort(_near.begin(), _near.end());
    for (const int rank : _near) visit(_byRank[static_cast<std::size_t>(rank)]);
  }

 private:
  struct Entry {
    int cell;
    int rank;  // the unit's place in list order
  };

  static constexpr float FARTHEST_CELL = 1'000'000;  // the cells beyond, far off any lane, are one at each end

  void Refresh();

  const Lists& _lists;
  bool _stale = true;
  std::uint64_t _build = 0;
  std::vector<Unit*> _byRank;   // the units in list order
  std::vector<Entry> _entries;  // by cell, then by rank
  std::vector<int> _near;       // scratch of ForEachNear
};

}  // namespace Valdrenn::Gameplay::Units
