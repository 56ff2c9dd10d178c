/*
 * Clicking and the drawn look both ask `IsInteractable` first, so being disabled outranks a press.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

ButtonState Button::state() const {
  if (!IsInteractable()) return ButtonState::Disabled;
  return _pressed ? ButtonState::Pressed : ButtonState::Normal;
}

}  // namespace Engine
