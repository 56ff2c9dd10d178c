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

RectTransform::Placement RectTransform::Place() const {
  if (const Canvas* own = GetComponent<Canvas>(); own && own->renderMode == RenderMode::ScreenSpace) {
    return {Rect{0, 0, own->size().x, own->size().y}, {}};
  }
  const RectTransform* parent = parentRect();
  if (!parent) return {AroundPivot(sizeDelta, pivot), {}};
  const Rect area = parent->rect();
  const Vector2 low = Lerp(area.min(), area.max(), anchorMin);
  const Vector2 high = Lerp(area.min(), area.max(), anchorMax);
  const Vector2 size = high - low + sizeDelta;
  return {AroundPivot(size, pivot), Lerp(low, high, pivot) + anchoredPosition};
}

RectTransform::Mapping RectTransform::ToCanvas() const {
  const RectTransform* parent = parentRect();
  if (!parent) return {};
  const Mapping outer = parent->ToCanvas();
  const Vector3 scale = transform().localScale();
  const Vector2 pivotAt = outer.Apply(Place().pivotInParent);
  return {{outer.scale.x * scale.x, outer.scale.y * scale.y}, pivotAt};
}

Rect RectTransform::rect() const { return Place().rect; }

Vector2 RectTransform::canvasScale() const { return ToCanvas().scale; }

Rect RectTransform::CanvasRect() const {
  const Mapping mapping = ToCanvas();
  const Rect own = rect();
  return Rect::FromCorners(mapping.Apply(own.min()), mapping.Apply(own.max()));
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
