#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

namespace Valdrenn::Gameplay::Units {

class Unit;

// One side's units filed in cells of equal width along the lane (the lane is long and narrow), so that a target
// search or a hit test looks only at the units near it instead of every enemy. It is rebuilt from the side's
// lists when they change or a unit has moved into another cell, which its units report, and hands out the units
// near a stretch of x, or outward from a point, with their places in list order, so that a search over them that
// breaks ties by that place picks exactly what a walk over the whole lists picks.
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

  // Calls `visit(unit, rank)` with every listed unit whose x lies within [left, right], and with some beyond that
  // stretch (the caller still tests each), cell by cell: not in list order, so `rank`, the unit's place in list
  // order (list 0 to 7, each in its order), is given for a caller whose answer must not depend on the order of the
  // visits. `visit` must not query the grid again.
  template <class Visit>
  void ForEachNear(float left, float right, Visit&& visit) {
    Refresh();
    const auto first = FirstOfCell(_entries.begin(), CellOf(left) - 1);
    const auto last = FirstOfCell(first, CellOf(right) + 2);
    for (auto entry = first; entry != last; ++entry) visit(_byRank[entry->rank], entry->rank);
  }

  // Calls `visit(unit, rank)` with the listed units cell by cell outward from the cell of `x`, nearer cells first,
  // until `enough(gap)` holds for the next cell, where `gap` is how far that cell's nearest edge lies from x (0 for
  // x's own cell), so that a search for the nearest unit looks at the cells around it and no further. Ranks as in
  // `ForEachNear`; `visit` must not query the grid again.
  template <class Visit, class Enough>
  void ForEachOutward(float x, Visit&& visit, Enough&& enough) {
    Refresh();
    constexpr float NONE = std::numeric_limits<float>::infinity();  // the gap to a side with no cells left
    const int home = CellOf(x);
    auto right = FirstOfCell(_entries.begin(), home);  // the next cell to the right starts here
    auto left = right;                                 // and the next one to the left ends here
    const auto visitCell = [&](auto entry) {
      const int cell = entry->cell;
      for (; entry != _entries.end() && entry->cell == cell; ++entry) visit(_byRank[entry->rank], entry->rank);
      return entry;
    };
    while (right != _entries.end() || left != _entries.begin()) {
      const float rightGap = right == _entries.end() ? NONE
                             : right->cell == home  ? 0.0f
                                                    : static_cast<float>(right->cell) * CELL_WIDTH - x;
      const float leftGap =
          left == _entries.begin() ? NONE : x - static_cast<float>(std::prev(left)->cell + 1) * CELL_WIDTH;
      if (rightGap <= leftGap) {
        if (enough(rightGap)) return;
        right = visitCell(right);
      } else {
        if (enough(leftGap)) return;
        left = FirstOfCell(_entries.begin(), std::prev(left)->cell);
        visitCell(left);
      }
    }
  }

 private:
  struct Entry {
    int cell;
    std::size_t rank;  // the unit's place in list order
  };

  static constexpr float FARTHEST_CELL = 1'000'000;  // the cells beyond, far off any lane, are one at each end

  void Refresh();
  // The first entry at or after `from` whose cell is `cell` or later.
  std::vector<Entry>::iterator FirstOfCell(std::vector<Entry>::iterator from, int cell) {
    return std::lower_bound(from, _entries.end(), cell, [](const Entry& entry, int c) { return entry.cell < c; });
  }

  const Lists& _lists;
  bool _stale = true;
  std::uint64_t _build = 0;
  std::vector<Unit*> _byRank;   // the units in list order
  std::vector<Entry> _entries;  // by cell, then by rank
};

}  // namespace Valdrenn::Gameplay::Units
