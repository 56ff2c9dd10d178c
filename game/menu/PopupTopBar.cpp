/*
 * Sets the top bar each time the popup is enabled, with close buttons that act on this object.
 */
#include "game/menu/PopupTopBar.h"

#include "game/menu/Menu.h"
#include "game/menu/TopBarUi.h"

namespace Valdrenn::Menu {

void PopupTopBar::OnEnable() {
  Menu::Instance->topBarUi->UpdateTopBar(showUserInfo, showGoldAndGems, true, &gameObject());
}

}  // namespace Valdrenn::Menu
