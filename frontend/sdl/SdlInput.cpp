/*
 * Routes SDL events to the engine: pointers to Engine::Input and the UI, keys to KeyBinding, typed
 * text to the focused field. Mouse and fingers share one path, Press, Move and Release, which
 * matches them against `_down`, the list of pointers now held. A move or release of a pointer not
 * in that list is ignored. One held pointer at a time, remembered in `_uiTouch`, also drives the
 * UI.
 */
#include "frontend/sdl/SdlInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/KeyBinding.h"
#include "engine/ui/InputField.h"

namespace Frontend {

using Engine::Vector2;

void SdlInput::Handle(const SDL_Event& event) {
  // Device and finger stay 0, so the mouse matches its own entry in `_down` at each later event.
  const Pointer mouse{.mouse = true};
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        Press(mouse, FromWindow(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) Move(mouse, FromWindow(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        Release(mouse, FromWindow(event.button.x, event.button.y));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& touch = event.tfinger;
      if (touch.touchId == SDL_MOUSE_TOUCHID) break;
      const Pointer finger{.device = touch.touchId, .finger = touch.fingerId};
      const Vector2 position = FromTouch(touch.x, touch.y);
      if (event.type == SDL_FINGERDOWN) Press(finger, position);
      if (event.type == SDL_FINGERMOTION) Move(finger, position);
      if (event.type == SDL_FINGERUP) Release(finger, position);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      break;
    case SDL_TEXTINPUT:
      if (Engine::InputField* field = Engine::InputField::focused()) field->AppendText(event.text.text);
      break;
    // Unhandled events skip the text input check below, which is for events that may have moved
    // the focus.
    default:
      return;
  }
  SyncTextInput();
}

void SdlInput::SyncTextInput() {
  const bool wanted = Engine::InputField::focused() != nullptr;
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
  // A held key repeats only its edits of a field (a held backspace), never a button press.
  if (key.repeat != 0 && !Engine::InputField::focused()) return;
  // The binding is looked up by SDL's name for the key, such as "Return" or "Escape".
  Engine::KeyBinding::Press(SDL_GetKeyName(key.keysym.sym));
}

void SdlInput::Press(const Pointer& pointer, Vector2 position) {
  // A repeated press of a pointer already down is dropped, so a pointer never holds two touch ids.
  if (Find(pointer)) return;
  Pointer down = pointer;
  down.touchId = FreeTouchId();
  _down.push_back(down);
  Engine::Input::PressTouch(down.touchId, position);
  // Further fingers reach Engine::Input but not the UI. When the driving pointer lifts, those
  // still down do not take over; the next new press does.
  if (!_uiTouch) {
    _uiTouch = down.touchId;
    _ui.PointerDown(position);
  }
}

void SdlInput::Move(const Pointer& pointer, Vector2 position) {
  const Pointer* down = Find(pointer);
  if (!down) return;
  Engine::Input::MoveTouch(down->touchId, position);
  if (_uiTouch == down->touchId) _ui.PointerMove(position);
}

void SdlInput::Release(const Pointer& pointer, Vector2 position) {
  const Pointer* down = Find(pointer);
  if (!down) return;
  // The id is copied because erasing from `_down` leaves `down` dangling.
  const int touchId = down->touchId;
  std::erase_if(_down, [touchId](const Pointer& p) { return p.touchId == touchId; });
  Engine::Input::ReleaseTouch(touchId, position);
  if (_uiTouch == touchId) {
    _uiTouch.reset();
    _ui.PointerUp(position);
  }
}

void SdlInput::CancelAll() {
  for (const Pointer& pointer : _down) Engine::Input::CancelTouch(pointer.touchId);
  // With the list empty, a button or finger lifted later finds no entry, so it cannot turn into a
  // click.
  _down.clear();
  if (_uiTouch) {
    _uiTouch.reset();
    _ui.PointerCancel();
  }
}

const SdlInput::Pointer* SdlInput::Find(const Pointer& pointer) const {
  // The touch id is left out of the comparison, since a pointer built from an event does not know
  // it yet.
  const auto found = std::find_if(_down.begin(), _down.end(), [&pointer](const Pointer& p) {
    return p.mouse == pointer.mouse && p.device == pointer.device && p.finger == pointer.finger;
  });
  return found == _down.end() ? nullptr : &*found;
}

// Gives the smallest id not in use: with 0 and 2 held it gives 1. The new pointer must not be in
// `_down` yet, or its default id 0 would count as taken.
int SdlInput::FreeTouchId() const {
  int id = 0;
  while (std::any_of(_down.begin(), _down.end(), [id](const Pointer& p) { return p.touchId == id; })) ++id;
  return id;
}

// Mouse positions name a pixel of the window, counted from the top-left corner: its centre, in output pixels, with
// y pointing up.
Vector2 SdlInput::FromWindow(int x, int y) const {
  // At density 2 and an output height of 1200, window pixel (10, 20) becomes (21, 1159).
  return {(static_cast<float>(x) + 0.5f) * _density,
          static_cast<float>(Engine::Screen::height()) - (static_cast<float>(y) + 0.5f) * _density};
}

// Finger positions are fractions of the window, from the top-left corner.
Vector2 SdlInput::FromTouch(float x, float y) {
  // The screen size is already in output pixels, so no density is applied: (0.25, 0.25) on 800 x
  // 600 gives (200, 450).
  return {x * static_cast<float>(Engine::Screen::width()), (1 - y) * static_cast<float>(Engine::Screen::height())};
}

}  // namespace Frontend
