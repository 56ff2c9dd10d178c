#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

// The rectangle of a UI object, placed inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle (0,0 its bottom-left, 1,1 its top-right); with both anchors at one point the object keeps its own
// size (`sizeDelta`), with anchors apart it stretches with the parent and `sizeDelta` is added to the
// stretched size. `anchoredPosition` places the pivot relative to the point between the anchors that the pivot
// names. Inside a canvas, placement comes from here alone: of the object's Transform only the local scale
// counts (about the pivot; rotation is not used). Sizes are canvas units.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // Makes it stretch over the whole parent rectangle.
  void Stretch();

  // Where it lies: its rectangle in its own units (the pivot at the origin) and how its units map to the canvas's.
  struct Placement {
    Rect rect;
    Vector2 scale{1, 1};  // canvas units per own unit
    Vector2 offset;       // its pivot in canvas space
    Vector2 ToCanvas(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    // Its rectangle in canvas space (a negative scale flips it; the result is still a normal rectangle).
    Rect CanvasRect() const { return Rect::FromCorners(ToCanvas(rect.min()), ToCanvas(rect.max())); }
  };
  // Its placement, reached by walking up to its canvas.
  Placement Placed() const;
  // Its placement in its parent's (null for a canvas root or an object outside any UI tree): one step of a walk down
  // a UI tree, where each object's placement costs the same however deep it lies.
  Placement PlacedIn(const Placement* parent) const;

  // Its rectangle in its own units, with the pivot at the origin.
  Rect rect() const { return Placed().rect; }
  // Its rectangle in canvas space.
  Rect CanvasRect() const { return Placed().CanvasRect(); }
  // How many canvas units one of its own units is.
  Vector2 canvasScale() const { return Placed().scale; }
  // The screen pixels it covers (for a world-space canvas, the bounding box as seen by the main camera); empty
  // when it is not in a canvas or a world-space canvas has no camera.
  Rect ScreenRect() const;

  // The canvas it belongs to: the nearest one at or above it, reached through UI objects only; null if none.
  Canvas* canvas() const;
  // The rectangle it is placed in; null for a canvas root or an object outside any UI tree.
  RectTransform* parentRect() const;
};

// A new UI object (a scene object with a RectTransform) under a canvas or another UI object.
RectTransform& CreateUiObject(std::string name, RectTransform& parent);

}  // namespace Engine
