/*
 * Checks that a row's cell positions and its width agree with each other.
 */
#include <gtest/gtest.h>

#include "game/scenes/UiLayout.h"

namespace Valdrenn::Scenes {
namespace {

TEST(RowLayoutTest, CellsStandAGapApartAndTheLastOneEndsAtTheRowsWidth) {
  // Cells start at 0, 224, 448 and 672; the last ends at 672 + 184 = 856.
  constexpr RowLayout row{4, {184, 236}, 40};
  EXPECT_EQ(row.CellX(0), 0);
  for (int i = 1; i < row.count; ++i) EXPECT_EQ(row.CellX(i) - (row.CellX(i - 1) + row.cell.x), row.gap) << i;
  EXPECT_EQ(row.CellX(row.count - 1) + row.cell.x, row.Width());

  constexpr RowLayout one{1, {150, 150}, 14};
  EXPECT_EQ(one.Width(), 150) << "a single cell has no gap";
}

}  // namespace
}  // namespace Valdrenn::Scenes
