#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {

class Button;

// Binds a key of the keyboard to the button on the same object, so the front end presses it for the key without
// knowing what it does. Keys are named as printed on them: "1", "T", "Escape" (case does not matter).
class KeyBinding : public Component {
 public:
  explicit KeyBinding(std::string keyName = {}) : key(std::move(keyName)) {}
  std::string key;

  // The button a press of the key clicks: of the buttons bound to it that can be clicked now and that a tap at
  // their middle would reach (nothing such as a popup's dimmer covers them), the one drawn on top (so Escape
  // closes the topmost popup). Null when there is none.
  static Button* ButtonFor(std::string_view keyName);

  // A key going down, as the front end and scripted input press it. While an input field has focus the key edits
  // the field instead ("Backspace" removes a character; "Return", "Keypad Enter" and "Escape" end the edit; other
  // keys do nothing, as their text arrives as typing). Otherwise the key clicks the button ButtonFor gives. False
  // when the key did nothing.
  static bool Press(std::string_view keyName);
};

}  // namespace Engine
