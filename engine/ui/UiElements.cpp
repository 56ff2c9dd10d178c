#include "engine/ui/UiElements.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

namespace {
void Collect(Canvas& canvas, GameObject& object, std::optional<Rect> clip, std::vector<UiElement>& out) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return;
  if (&object != &canvas.gameObject() && object.GetComponent<Canvas>()) return;  // a tree of its own
  out.push_back({rect, &canvas, CanvasGroup::EffectOn(object).blocksRaycasts, clip});
  if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
    const Rect window = rect->CanvasRect();
    clip = clip ? Rect::Intersection(*clip, window) : window;
  }
  for (Transform* child : object.transform().children()) Collect(canvas, child->gameObject(), clip, out);
}
}  // namespace

std::vector<UiElement> CollectUiElements() {
  std::vector<UiElement> elements;
  for (Canvas* canvas : Canvas::DrawOrder()) Collect(*canvas, canvas->gameObject(), std::nullopt, elements);
  return elements;
}

}  // namespace Engine
