#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"

namespace Valdrenn {

// A screen that shows and hides itself with a fade. Its scene object also carries an animator with the bool
// parameters "Fade In" and "Fade Out" and a canvas group; the animator runs in real time, so a panel also fades
// while the game's time stands still.
class Panel : public Engine::Behaviour {
 public:
  static constexpr const char* FADE_IN = "Fade In";
  static constexpr const char* FADE_OUT = "Fade Out";
  static constexpr float DEACTIVATION_DELAY = 0.5f;  // real seconds from PanelOff until the object is hidden

  // Activates the panel's object and fades it in, from nothing when it was hidden; a hiding still under way is
  // called off.
  void PanelOn();
  // Fades the panel out and deactivates its object 0.5 s of real time after the last call; from the call on the
  // pointer passes through it. A hidden panel stays as it is.
  void PanelOff();
  // Shown in full: active, faded in and not fading out, so nothing beneath shows through.
  bool IsFullyShown() const;

 protected:
  void Awake() override;

 private:
  Engine::Routine Deactivating();

  Engine::Animator* _animator = nullptr;
  Engine::RoutineHandle _deactivating;
};

// Gives a scene object with a RectTransform everything a panel needs: a canvas group, a real-time animator with
// the fade states, the fade that drives the group's alpha, and the panel itself.
Panel& AddPanel(Engine::GameObject& object);

}  // namespace Valdrenn
