/*
 * Finds the UI object under a screen point by walking the collected elements from last to first
 * and taking the first that catches the pointer and contains the point. From that object it climbs
 * towards the canvas to find the controls the hit belongs to, so a press on a caption reaches the
 * button around it.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiElements.h"

namespace Engine {

namespace {
template <class T>
bool HasEnabled(const GameObject& object) {
  for (const T* component : object.GetComponents<T>()) {
    if (component->enabled()) return true;
  }
  return false;
}

bool CatchesPointer(const GameObject& object) {
  for (const Graphic* graphic : object.GetComponents<Graphic>()) {
    if (graphic->enabled() && graphic->raycastTarget) return true;
  }
  return HasEnabled<Selectable>(object) || HasEnabled<ScrollRect>(object);
}

template <class T>
T* NearestEnabled(GameObject& from, const GameObject& root) {
  // The root or a missing parent ends the climb before the loop's step follows the parent pointer.
  // A disabled component is passed over and the climb goes on.
  for (GameObject* at = &from;; at = &at->transform().parent()->gameObject()) {
    if (T* found = at->GetComponent<T>(); found && found->enabled()) return found;
    if (at == &root || !at->transform().parent()) return nullptr;
  }
}
}  // namespace

UiHit RaycastUi(Vector2 screenPoint) {
  const std::vector<UiElement> elements = CollectUiElements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    GameObject& object = it->rect->gameObject();
    if (!it->blocksRaycasts || !CatchesPointer(object)) continue;
    const auto point = it->canvas->ScreenToCanvasPoint(screenPoint);
    // The point is in canvas units here, as are the clip and the rectangle; a canvas that cannot
    // map the point gives nothing and its element is skipped.
    if (!point || (it->clip && !it->clip->Contains(*point)) || !it->rect->CanvasRect().Contains(*point)) continue;
    const GameObject& root = it->canvas->gameObject();
    Slider* slider = NearestEnabled<Slider>(object, root);
    // The nearest slider is chosen before `draggable` is asked, so a fixed slider hides a
    // draggable one above it.
    return {&object, NearestEnabled<Button>(object, root), NearestEnabled<ScrollRect>(object, root),
            NearestEnabled<InputField>(object, root), slider && slider->draggable ? slider : nullptr};
  }
  return {};
}

}  // namespace Engine
