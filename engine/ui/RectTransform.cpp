/*
 * Turns anchors, pivot and size into a rectangle in canvas space. `Placed` climbs by recursion to
 * the root, where a canvas or a missing parent rectangle ends it, and applies `PlacedIn` on the
 * way back down, each step needing only the parent's placement. Nothing is cached here, so each
 * query walks the ancestors again and picks up changed fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Rect AroundPivot(Vector2 size, Vector2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
}  // namespace

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

RectTransform* RectTransform::parentRect() const {
  if (GetComponent<Canvas>()) return nullptr;
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  const RectTransform* at = this;
  while (at) {
    if (Canvas* found = at->GetComponent<Canvas>()) return found;
    at = at->parentRect();
  }
  return nullptr;
}

RectTransform::Placement RectTransform::Placed() const {
  const RectTransform* parent = parentRect();
  if (!parent) return PlacedIn(nullptr);
  const Placement outer = parent->Placed();
  return PlacedIn(&outer);
}

RectTransform::Placement RectTransform::PlacedIn(const Placement* parent) const {
  const Canvas* own = GetComponent<Canvas>();
  if (own && own->renderMode == RenderMode::ScreenSpace) return {Rect{0, 0, own->size().x, own->size().y}, {1, 1}, {}};
  // Without a parent rectangle to measure against, the anchors and `anchoredPosition` are not
  // read: the size is `sizeDelta` alone.
  if (!parent || own) return {AroundPivot(sizeDelta, pivot), {1, 1}, {}};
  const Rect area = parent->rect;
  const Vector2 low = Lerp(area.min(), area.max(), anchorMin);
  const Vector2 high = Lerp(area.min(), area.max(), anchorMax);
  // A parent 200 wide with its pivot in the middle spans -100 to 100; anchors 0 and 1 with a
  // `sizeDelta` of -20 give a width of 180.
  const Vector2 size = high - low + sizeDelta;
  const Vector3 scale = transform().localScale();
  // The pivot's place is in the parent's units, so the parent's mapping converts it; the object's
  // own scale acts only on what lies around the pivot.
  return {AroundPivot(size, pivot),
          {parent->scale.x * scale.x, parent->scale.y * scale.y},
          parent->ToCanvas(Lerp(low, high, pivot) + anchoredPosition)};
}

Rect RectTransform::ScreenRect() const {
  const Canvas* owner = canvas();
  if (!owner) return {};
  const Rect area = CanvasRect();
  const auto low = owner->CanvasToScreenPoint(area.min());
  const auto high = owner->CanvasToScreenPoint(area.max());
  if (!low || !high) return {};
  return Rect::FromCorners(*low, *high);
}

RectTransform& CreateUiObject(std::string name, RectTransform& parent) {
  return World::Current().CreateGameObject(std::move(name), &parent.transform()).AddComponent<RectTransform>();
}

}  // namespace Engine
