#pragma once
// How the frame loop uses it (one SdlInput for the window):
//   input.SetPixelDensity(window.PixelDensity());   // when the window's size may have changed, before polling;
//                                                   // Engine::Screen must hold the output size by then
//   for each SDL event: input.Handle(event);
//   runtime.Frame();                                // Input::BeginFrame gives the injected touches their phases
//   input.SyncTextInput();                          // game code may have focused or left an input field
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/Vector.h"
#include "engine/ui/UiPointer.h"

namespace Frontend {

// Turns SDL's pointer, key and text events into the engine's input. Fingers and the left mouse button become
// touches of Engine::Input in engine screen pixels; the first pointer down also drives the UI, so the canvas
// takes clicks on its buttons first; the mouse wheel scrolls the scroll area under the mouse. There is one
// pointer layer: the mouse events SDL makes up from touches, and the touch events it makes up from the mouse, are
// ignored, so nothing is clicked twice. Keys press the buttons bound to them (Engine::KeyBinding); while an input
// field has focus, text input is on and typing, backspace, enter and escape go to the field instead.
class SdlInput {
 public:
  // Output pixels per window unit: mouse positions come in window units.
  void SetPixelDensity(float density) { _density = density; }

  void Handle(const SDL_Event& event);
  // Text input is on exactly while an input field has focus (SDL turns it on by itself at start).
  void SyncTextInput();

 private:
  // A pointer that is down: the mouse or one finger of a touch device, and the touch it is in the engine.
  struct Pointer {
    bool mouse = false;
    SDL_TouchID device = 0;
    SDL_FingerID finger = 0;
    int touchId = 0;
  };

  void Press(const Pointer& pointer, Engine::Vector2 position);
  void Move(const Pointer& pointer, Engine::Vector2 position);
  void Release(const Pointer& pointer, Engine::Vector2 position);
  // Every pointer goes away without a click (the window lost the focus).
  void CancelAll();
  const Pointer* Find(const Pointer& pointer) const;
  int FreeTouchId() const;
  Engine::Vector2 FromWindow(int x, int y) const;
  static Engine::Vector2 FromTouch(float x, float y);
  void HandleKey(const SDL_KeyboardEvent& key);

  float _density = 1;
  std::vector<Pointer> _down;
  std::optional<int> _uiTouch;  // the touch that drives the UI pointer
  Engine::UiPointer _ui;
};

}  // namespace Frontend
