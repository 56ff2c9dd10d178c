#pragma once
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace Valdrenn {

// Plays a panel's fade on its canvas group: after the animator has advanced, the group's alpha follows the
// state that plays. The entry state shows the panel as it is; "Fade In" rises from the alpha it had when the
// state began to 1, "Fade Out" falls from it to 0.
class PanelFade : public Engine::Behaviour {
 public:
  static constexpr float FADE_SECONDS = 0.3f;
  enum State { SHOWN = 0, FADING_IN = 1, FADING_OUT = 2 };

  // The states of a panel's animator, entered by the bools "Fade In" and "Fade Out".
  static Engine::AnimatorControllerPtr Controller();

 protected:
  void LateUpdate() override;

 private:
  int _state = SHOWN;
  float _from = 1;  // the alpha when the current state began
};

}  // namespace Valdrenn
