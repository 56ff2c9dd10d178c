/*
 * Switches the parts of the menu's top bar on and off and points both close buttons at the popup
 * that asked for them.
 */
#include "game/menu/TopBarUi.h"

namespace Valdrenn::Menu {

void TopBarUi::UpdateTopBar(bool isShowUserInfo, bool isShowGoldAndGems, bool isShowButtons,
                            Engine::GameObject* objForButton) {
  _userInfo->SetActive(isShowUserInfo);
  _goldAndGems->SetActive(isShowGoldAndGems);
  _closeButton1->gameObject().SetActive(isShowButtons);
  _closeButton2->gameObject().SetActive(isShowButtons);
  _settingButton->SetActive(!isShowButtons);
  // Without an object the listeners stay, so the reset inside a close click does not remove the
  // listener being run.
  if (!objForButton) return;
  for (Engine::Button* button : {_closeButton1, _closeButton2}) {
    // Drops the previous popup's listener; otherwise one tap would close both.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(
        [this, objForButton] {
          objForButton->SetActive(false);
          UpdateTopBar(true, true, false);
        },
        objForButton->Guard());
  }
}

void TopBarUi::HideButtons() {
  _closeButton1->gameObject().SetActive(false);
  _closeButton2->gameObject().SetActive(false);
  _settingButton->SetActive(false);
}

}  // namespace Valdrenn::Menu
