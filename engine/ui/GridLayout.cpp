/*
 * Pins each active child to the parent's top-left corner, overwriting its anchors, pivot, size and
 * position on every run.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void GridLayout::Arrange() {
  const int perRow = std::max(columns, 1);
  int index = 0;
  for (Transform* child : transform().children()) {
    auto* rect = child->gameObject().GetComponent<RectTransform>();
    if (!rect || !child->gameObject().activeSelf()) continue;
    // With 3 to a row, index 4 lands in column 1, row 1; `perRow` is at least 1, so neither
    // operation divides by zero.
    const int column = index % perRow, row = index / perRow;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = cellSize;
    rect->anchoredPosition = {static_cast<float>(column) * (cellSize.x + spacing.x),
                              -static_cast<float>(row) * (cellSize.y + spacing.y)};
    ++index;
  }
}

}  // namespace Engine
