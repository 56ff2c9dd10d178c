/*
 * Works out the lit tab from the strip's offset each frame, so whatever moves the strip need not
 * report it.
 */
#include "game/menu/ShopTabs.h"

#include <algorithm>
#include <cmath>

#include "game/menu/Shop_PopupUI.h"

namespace Valdrenn::Menu {

int ShopTabs::CurrentSection() const {
  // The offset grows more negative towards later sections: at x = -1000, 1000 / 800 = 1.25 rounds
  // to section 1.
  const int section = static_cast<int>(std::lround(-_scrollContent->anchoredPosition.x / Shop_PopupUI::SECTION_WIDTH));
  // Dragging past an end still gives a real tab; the bounds are valid only with at least one tab
  // in the list.
  return std::clamp(section, 0, static_cast<int>(_tabImages.size()) - 1);
}

void ShopTabs::LateUpdate() {
  const int current = CurrentSection();
  for (std::size_t i = 0; i < _tabImages.size(); ++i) {
    _tabImages[i]->color = static_cast<int>(i) == current ? _currentColor : _otherColor;
  }
}

}  // namespace Valdrenn::Menu
