#pragma once
#include <optional>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// A UI object as the front end draws it and the pointer finds it.
struct UiElement {
  RectTransform* rect;
  RectTransform::Placement placement;  // where it lies in its canvas
  Canvas* canvas;
  bool blocksRaycasts;       // no canvas group at or above it lets the pointer through
  std::optional<Rect> clip;  // canvas space: the scroll areas above it show only this part
};

// Every active UI object of every active canvas, back to front: canvases in draw order, and within a canvas a
// parent before its children and earlier siblings before later ones. An object without a RectTransform, and
// everything below it, is not part of the UI.
std::vector<UiElement> CollectUiElements();

}  // namespace Engine
