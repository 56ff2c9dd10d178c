#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace Engine {

// Turns one pointer (the first finger or the mouse) into UI actions; the front end calls it with screen pixels
// as the pointer goes down, moves and comes up. A button clicks when the pointer comes up over the button it
// went down on, and looks pressed while the pointer is over it. A press inside a scroll area that moves more
// than `DRAG_PIXELS` becomes a drag of that area instead, and clicks nothing. Going down on an input field
// focuses it; going down anywhere else ends the edit of the focused field. Going down on a draggable slider sets
// it there, and it follows the pointer until it comes up.
class UiPointer {
 public:
  static constexpr float DRAG_PIXELS = 10;

  // True when the UI takes the pointer (it went down on a UI object). The touch still reaches `Input`.
  bool PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  // The pointer went away (a cancelled touch): no click.
  void PointerCancel();

 private:
  void ShowPressed(bool pressed);

  bool _down = false;
  Vector2 _start;
  Vector2 _last;
  Ref<Button> _button;
  Ref<ScrollRect> _scroll;
  Ref<Slider> _slider;
};

}  // namespace Engine
