/*
 * Flattens the canvas trees into one list by a depth-first walk that adds each object before its
 * children, which gives the back-to-front order. Placement and clip are handed down from parent to
 * child, so neither is worked out again from the root.
 */
#include "engine/ui/UiElements.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

namespace {
// Walks down the tree with each object's parent placed already (null for the canvas).
void Collect(Canvas& canvas, GameObject& object, const RectTransform::Placement* parent, std::optional<Rect> clip,
             std::vector<UiElement>& out) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return;
  if (&object != &canvas.gameObject() && object.GetComponent<Canvas>()) return;  // a tree of its own
  const RectTransform::Placement placement = rect->PlacedIn(parent);
  out.push_back({rect, placement, &canvas, CanvasGroup::EffectOn(object).blocksRaycasts, clip});
  if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
    const Rect window = placement.CanvasRect();
    // Narrowed only after the object itself was added, so a scroll area clips its descendants and
    // not itself. `clip` is this call's own copy, so siblings of the scroll area keep the wider
    // one.
    clip = clip ? Rect::Intersection(*clip, window) : window;
  }
  for (Transform* child : object.transform().children()) Collect(canvas, child->gameObject(), &placement, clip, out);
}
}  // namespace

std::vector<UiElement> CollectUiElements() {
  std::vector<UiElement> elements;
  for (Canvas* canvas : Canvas::DrawOrder()) Collect(*canvas, canvas->gameObject(), nullptr, std::nullopt, elements);
  return elements;
}

}  // namespace Engine
