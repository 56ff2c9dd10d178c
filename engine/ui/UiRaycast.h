#pragma once
#include "engine/core/Vector.h"

namespace Engine {

class GameObject;
class Button;
class ScrollRect;
class InputField;
class Slider;

// What the pointer meets at a screen point: the topmost UI object there that catches the pointer (a graphic
// with `raycastTarget`, a button, input field or scroll area, active and enabled, under no canvas group that
// lets the pointer through, inside the scroll areas that clip it), and the nearest button, scroll area and
// input field at or above it, and the nearest slider the user may drag. A non-interactable button still catches the pointer: it is on top, so nothing
// beneath is reached.
struct UiHit {
  GameObject* target = nullptr;  // null: no UI there
  Button* button = nullptr;
  ScrollRect* scroll = nullptr;
  InputField* input = nullptr;
  Slider* slider = nullptr;
};

UiHit RaycastUi(Vector2 screenPoint);

}  // namespace Engine
