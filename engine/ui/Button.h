#pragma once
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

enum class ButtonState { Normal, Pressed, Disabled };

// A button: `onClick` runs when it is clicked while interactable. The pointer handler presses and releases it;
// tests and code click it with `Click`.
class Button : public Selectable {
 public:
  Event<> onClick;

  // Invokes `onClick` if the button is interactable; otherwise nothing happens.
  void Click();
  // The look the front end draws.
  ButtonState state() const;

 protected:
  void OnDisable() override { _pressed = false; }

 private:
  friend class UiPointer;
  bool _pressed = false;  // a press began on it and the pointer is over it
};

}  // namespace Engine
