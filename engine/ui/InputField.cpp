/*
 * Keeps an edited string, its two labels and the one focus shared by all fields in step. Setting,
 * typing and deleting all end in `Change`, which stores the text, refreshes the labels and only
 * then tells the listeners, so a listener finds the labels up to date.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace Engine {

namespace {
bool IsControl(char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; }
}  // namespace

bool InputField::SetText(std::string_view text) {
  if (!Utf8::IsValid(text)) return false;
  Change(std::string(characterLimit > 0 ? Utf8::KeepFirst(text, static_cast<std::size_t>(characterLimit)) : text));
  return true;
}

void InputField::SetTextComponent(Text* label) {
  _label = Ref<Text>(label);
  ShowText();
}

void InputField::SetPlaceholder(Text* label) {
  _placeholder = Ref<Text>(label);
  ShowText();
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || isFocused()) return;
  if (InputField* other = focused()) other->DeactivateInputField();
  _focused = Ref<InputField>(*this);
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Cleared before the event, so a listener that ends the edit again returns at the check above
  // instead of running the event twice.
  _focused = {};
  onEndEdit.Invoke(_text);
}

void InputField::AppendText(std::string_view utf8) {
  if (!isFocused() || !IsInteractable() || !Utf8::IsValid(utf8)) return;
  // In well-formed UTF-8 every byte below 0x80 is a character of its own, so control characters go byte by byte.
  std::string typed(utf8);
  std::erase_if(typed, IsControl);
  // The limit applies to the joined text: with a limit of 5, "abcd" and a typed "xy" give "abcdx".
  SetText(_text + typed);
}

void InputField::Backspace() {
  if (isFocused() && IsInteractable()) Change(std::string(Utf8::DropLast(_text, 1)));
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Change(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  ShowText();
  onValueChanged.Invoke(_text);
}

void InputField::ShowText() {
  if (Text* label = _label.Get()) label->text = _text;
  if (Text* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

}  // namespace Engine
