#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace Engine {

// Lays the active children of its UI object out in rows from the top-left corner, in child order: `columns` to a
// row, each `cellSize`, `spacing` apart. Hidden children take no place, so the others close up. Runs after the
// updates of each frame, before the frame is drawn.
class GridLayout : public Behaviour {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  int columns = 1;

  // Places the children now.
  void Arrange();

 protected:
  void LateUpdate() override { Arrange(); }
};

}  // namespace Engine
