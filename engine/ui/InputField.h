#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Engine {

// A one-line text entry. The pointer handler focuses it; while focused, the front end feeds it typed text
// (`AppendText`, `Backspace`, `Submit`). Its text is always well-formed UTF-8 within `characterLimit` code
// points; the text label shows it and the placeholder label is drawn only while it is empty.
class InputField : public Selectable {
 public:
  int characterLimit = 0;  // code points; 0 for no limit

  const std::string& text() const { return _text; }
  // Cut to the limit; text that is not well-formed UTF-8 is refused (false, nothing changes).
  bool SetText(std::string_view text);

  void SetTextComponent(Text* label);
  void SetPlaceholder(Text* label);
  Text* textComponent() const { return _label.Get(); }
  Text* placeholder() const { return _placeholder.Get(); }

  // The field that is focused now, if any: the front end sends typed text to it. Disabling or deactivating a
  // field ends its edit.
  static InputField* focused() { return _focused.Get(); }
  bool isFocused() const { return focused() == this; }
  // Focuses the field if it is interactable, ending the edit of any other field.
  void ActivateInputField();
  // Ends the edit: `onEndEdit` runs with the text.
  void DeactivateInputField();

  // Typing, while focused: text beyond the limit is dropped, control characters (the field is one line) are
  // left out, and text that is not well-formed UTF-8 is refused whole.
  void AppendText(std::string_view utf8);
  // Removes the last code point.
  void Backspace();
  // The enter key: ends the edit.
  void Submit() { DeactivateInputField(); }

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

 protected:
  void OnDisable() override;

 private:
  void Change(std::string text);
  void ShowText();

  std::string _text;
  Ref<Text> _label;
  Ref<Text> _placeholder;
  static inline Ref<InputField> _focused;
};

}  // namespace Engine
