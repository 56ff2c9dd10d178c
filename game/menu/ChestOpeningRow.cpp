/*
 * Lays out the active children again each frame, so a child shown or hidden needs no call from
 * outside.
 */
#include "game/menu/ChestOpeningRow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Valdrenn::Menu {

void ChestOpeningRow::LateUpdate() {
  std::vector<Engine::RectTransform*> shown;
  for (Engine::Transform* child : transform().children()) {
    Engine::GameObject& object = child->gameObject();
    if (auto* rect = object.GetComponent<Engine::RectTransform>(); rect && object.activeSelf()) shown.push_back(rect);
  }
  // With step 100, three children stand at -100, 0 and 100. With none, the loop below does not run
  // and this value goes unused.
  const float first = -step * static_cast<float>(shown.size() - 1) / 2;
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition.x = first + step * static_cast<float>(i);
}

}  // namespace Valdrenn::Menu
