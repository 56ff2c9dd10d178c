#pragma once
#include "engine/core/Component.h"

namespace Engine {

// A widget the user works with (button, input field). It always catches the pointer over its rectangle, and
// takes part only while it is interactable.
class Selectable : public Behaviour {
 public:
  bool interactable = true;

  // Interactable, active and enabled, and not locked by a canvas group above.
  bool IsInteractable() const;
};

}  // namespace Engine
