#pragma once
#include "engine/core/Component.h"

namespace Valdrenn::Menu {

// Sets the menu's top bar for the popup on its object each time the popup is shown: the currencies (and the
// player block) as asked, and the close buttons, which close this popup.
class PopupTopBar : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  bool showUserInfo = false;
  bool showGoldAndGems = true;

 protected:
  void OnEnable() override;
};

}  // namespace Valdrenn::Menu
