/*
 * Carries one press from down to up. The down casts a ray once and keeps the button, scroll area
 * and slider it found; later moves and the up work on those, asking each `Ref` for its object
 * again before use. A slider takes the moves first, then a scroll drag, then the button's pressed
 * look. Up and cancel both end in `PointerCancel`, which resets the state.
 */
#include "engine/ui/UiPointer.h"

#include "engine/ui/InputField.h"
#include "engine/ui/UiRaycast.h"

namespace Engine {

bool UiPointer::PointerDown(Vector2 screen) {
  // A second down without an up ends the old press first, so its scroll drag and pressed look
  // don't stay behind.
  if (_down) PointerCancel();
  const UiHit hit = RaycastUi(screen);
  if (InputField* focused = InputField::focused(); focused && focused != hit.input) focused->DeactivateInputField();
  if (hit.input) hit.input->ActivateInputField();
  _down = true;
  _start = _last = screen;
  _button = Ref<Button>(hit.button && hit.button->IsInteractable() ? hit.button : nullptr);
  _scroll = Ref<ScrollRect>(hit.scroll && (hit.scroll->horizontal || hit.scroll->vertical) ? hit.scroll : nullptr);
  _slider = Ref<Slider>(hit.slider);
  if (hit.slider) hit.slider->DragTo(screen);
  ShowPressed(true);
  return hit.target != nullptr;
}

void UiPointer::PointerMove(Vector2 screen) {
  if (!_down) return;
  const Vector2 delta = screen - _last;
  _last = screen;
  if (Slider* slider = _slider.Get(); slider && slider->isActiveAndEnabled()) {
    slider->DragTo(screen);
    return;
  }
  ScrollRect* scroll = _scroll.Get();
  if (scroll && scroll->isActiveAndEnabled() && !scroll->dragging() &&
      Vector2::Distance(screen, _start) > DRAG_PIXELS) {
    ShowPressed(false);
    // With the button dropped, the coming up finds nothing to click.
    _button = {};
    scroll->BeginDrag();
    // The first drag covers the whole way from the start, because the moves below the threshold
    // were not passed on: after moves to 6 and 12 pixels it gets 12, not 6. Later moves pass their
    // own delta.
    scroll->Drag(screen - _start);
    return;
  }
  if (scroll && scroll->dragging()) {
    scroll->Drag(delta);
  } else if (_button) {
    ShowPressed(RaycastUi(screen).button == _button.Get());
  }
}

void UiPointer::PointerUp(Vector2 screen) {
  if (!_down) return;
  // The last stretch counts as a move, so a release more than `DRAG_PIXELS` away in a scroll area
  // turns into a drag.
  PointerMove(screen);
  Button* button = _button.Get();
  const bool click = button && RaycastUi(screen).button == button;
  // The press is cleared before the click, so a click handler finds no press in progress.
  PointerCancel();
  if (click) button->Click();
}

void UiPointer::PointerCancel() {
  if (ScrollRect* scroll = _scroll.Get()) scroll->EndDrag();
  ShowPressed(false);
  _button = {};
  _scroll = {};
  _slider = {};
  _down = false;
}

void UiPointer::ShowPressed(bool pressed) {
  if (Button* button = _button.Get()) button->_pressed = pressed;
}

}  // namespace Engine
