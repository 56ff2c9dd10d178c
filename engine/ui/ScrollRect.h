#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// A scroll area: its own rectangle is the window onto `content` (a UI object below it, usually a direct child),
// and clips what is below it. Dragging moves the content with the finger along the allowed directions, never
// beyond the content's ends; code places it with `SetNormalizedPosition` in either direction.
class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> content;
  bool horizontal = true;  // the user may drag sideways
  bool vertical = true;    // the user may drag up and down

  // Per direction, 0 shows the content's left (bottom) end and 1 its right (top) end; 0 in a direction in
  // which the content is no larger than the window.
  Vector2 normalizedPosition() const;
  // Kept within 0 to 1; a direction in which the content fits the window (or a NaN) is left as it is.
  void SetNormalizedPosition(Vector2 position);

  // Canvas units one step of a mouse wheel moves the content.
  static constexpr float WHEEL_STEP = 120;
  // Called by the pointer handler for a mouse wheel turned over the area, in steps (y up, x right): the view moves
  // that way, never beyond the content's ends. An area that scrolls only sideways takes up as left and down as
  // right, as a wheel without a sideways axis can still move it.
  void Scroll(Vector2 steps);

  // Called by the pointer handler: a drag moves the content by the finger's movement in screen pixels.
  void BeginDrag() { _dragging = true; }
  void Drag(Vector2 screenDelta);
  void EndDrag() { _dragging = false; }
  bool dragging() const { return _dragging; }

 protected:
  void OnDisable() override { EndDrag(); }

 private:
  bool _dragging = false;
};

}  // namespace Engine
