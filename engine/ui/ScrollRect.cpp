/*
 * Converts between where the content lies and a fraction of its scroll range, both measured in
 * canvas space. `Scroll` and `Drag` read the present fraction, add a step and hand the target to
 * `SetNormalizedPosition`, which clamps it and shifts the content's anchored position. The
 * fraction is not stored but derived from the two rectangles each time, so moving or resizing
 * either one changes it. A NaN in a target marks a direction to leave alone.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
// One direction of the window and the content, in canvas units.
struct Span {
  float windowMin, contentMin, range;  // range: how far the content can move
};
Span SpanOf(const Rect& window, const Rect& content, bool sideways) {
  if (sideways) return {window.xMin(), content.xMin(), content.width - window.width};
  return {window.yMin(), content.yMin(), content.height - window.height};
}
// A window 100 high from 0 over content 300 high from -50 has range 200 and fraction 50 / 200 =
// 0.25. Content that fits has a range of zero or less, which must not be divided by.
float Fraction(const Span& span) { return span.range > 0 ? (span.windowMin - span.contentMin) / span.range : 0; }
// How far the content moves to stand at `fraction`; 0 where it cannot move.
float MoveFor(const Span& span, float fraction) {
  if (span.range <= 0 || std::isnan(fraction)) return 0;
  // The inverse of `Fraction`: in the same example, 0.5 wants the content's low end at -100, so it
  // moves by -50.
  return span.windowMin - std::clamp(fraction, 0.0f, 1.0f) * span.range - span.contentMin;
}
}  // namespace

Vector2 ScrollRect::normalizedPosition() const {
  const RectTransform* moved = content.Get();
  const RectTransform* window = GetComponent<RectTransform>();
  if (!moved || !window) return {};
  const Rect view = window->CanvasRect(), area = moved->CanvasRect();
  return {Fraction(SpanOf(view, area, true)), Fraction(SpanOf(view, area, false))};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  RectTransform* moved = content.Get();
  const RectTransform* window = GetComponent<RectTransform>();
  if (!moved || !window) return;
  const Rect view = window->CanvasRect(), area = moved->CanvasRect();
  const Vector2 canvasMove{MoveFor(SpanOf(view, area, true), position.x),
                           MoveFor(SpanOf(view, area, false), position.y)};
  // The anchored position is in the units of the content's parent.
  const RectTransform* parent = moved->parentRect();
  const Vector2 scale = parent ? parent->canvasScale() : Vector2{1, 1};
  // With a parent scale of 2, a canvas move of 10 is 5 of the parent's units. A zero scale is
  // skipped, as it would divide by zero.
  if (scale.x != 0) moved->anchoredPosition.x += canvasMove.x / scale.x;
  if (scale.y != 0) moved->anchoredPosition.y += canvasMove.y / scale.y;
}

void ScrollRect::Scroll(Vector2 steps) {
  const RectTransform* window = GetComponent<RectTransform>();
  const RectTransform* moved = content.Get();
  if (!moved || !window) return;
  const Rect view = window->CanvasRect(), area = moved->CanvasRect();
  const Span across = SpanOf(view, area, true), upDown = SpanOf(view, area, false);
  const float sideways = horizontal && !vertical ? steps.x - steps.y : steps.x;
  Vector2 target{std::nanf(""), std::nanf("")};
  // Dividing by the range turns canvas units into a fraction: over a range of 480, one step is 120
  // / 480 = 0.25.
  if (horizontal && across.range > 0) target.x = Fraction(across) + sideways * WHEEL_STEP / across.range;
  if (vertical && upDown.range > 0) target.y = Fraction(upDown) + steps.y * WHEEL_STEP / upDown.range;
  SetNormalizedPosition(target);
}

void ScrollRect::Drag(Vector2 screenDelta) {
  const RectTransform* window = GetComponent<RectTransform>();
  const RectTransform* moved = content.Get();
  const Canvas* canvas = window ? window->canvas() : nullptr;
  if (!_dragging || !moved || !canvas) return;
  // Both ends go through the canvas so that subtracting them cancels its offset and leaves a
  // movement in canvas units.
  const auto from = canvas->ScreenToCanvasPoint({}), to = canvas->ScreenToCanvasPoint(screenDelta);
  if (!from || !to) return;
  const Vector2 delta = *to - *from;
  const Rect view = window->CanvasRect(), area = moved->CanvasRect();
  const Span across = SpanOf(view, area, true), upDown = SpanOf(view, area, false);
  // A direction the user may not drag is left as it is (NaN).
  Vector2 target{std::nanf(""), std::nanf("")};
  // The minus makes the content follow the finger: 50 to the right over a range of 200 lowers the
  // fraction by 0.25, which moves the content right by 50.
  if (horizontal && across.range > 0) target.x = Fraction(across) - delta.x / across.range;
  if (vertical && upDown.range > 0) target.y = Fraction(upDown) - delta.y / upDown.range;
  SetNormalizedPosition(target);
}

}  // namespace Engine
