#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace Valdrenn::Levels {

// The tutorial's dimmer over the battle screen: four dark panes around a hole over the button the waiting prompt
// asks for, so that everything else is darkened and catches the pointer, while that button shows lit and takes
// taps (and its key). Without a prompt button the panes cover the whole screen. Laid out when shown and after
// every frame, as the screen may change size.
class PromptDimmer final : public Engine::Behaviour {
 public:
  // Set by the scene builder: children of the dimmer's full-screen rectangle.
  std::array<Engine::RectTransform*, 4> _panes{};

 protected:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};

}  // namespace Valdrenn::Levels
