#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Valdrenn::Menu {

// The bar at the top of the menu: the player block, the gold and gems, the settings button and two close
// buttons. A popup that opens sets the bar for itself and makes both close buttons close it; closing restores the
// default bar (player and currencies shown, settings button shown, close buttons hidden).
class TopBarUi : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  Engine::Button* _closeButton1 = nullptr;
  Engine::Button* _closeButton2 = nullptr;
  Engine::Ref<Engine::GameObject> _settingButton;
  Engine::Ref<Engine::GameObject> _userInfo;
  Engine::Ref<Engine::GameObject> _goldAndGems;

  void UpdateTopBar(bool isShowUserInfo, bool isShowGoldAndGems, bool isShowButtons,
                    Engine::GameObject* objForButton = nullptr);
  // For a popup that may not be left yet (the tutorial's first claim): neither close buttons nor settings, so no
  // tap and no key leads out of it. The next UpdateTopBar brings the buttons back.
  void HideButtons();

 protected:
  void Awake() override { UpdateTopBar(true, true, false); }
};

}  // namespace Valdrenn::Menu
