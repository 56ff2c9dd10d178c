#include "engine/render/KeyBinding.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiRaycast.h"

namespace Engine {

namespace {
bool SameKey(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// A tap at the middle of the button would press it: nothing that catches the pointer lies over it there.
bool Reachable(const RectTransform& rect, const Button& button) {
  return RaycastUi(rect.ScreenRect().center()).button == &button;
}
}  // namespace

Button* KeyBinding::ButtonFor(std::string_view keyName) {
  if (keyName.empty()) return nullptr;
  const std::vector<UiElement> elements = CollectUiElements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const GameObject& object = it->rect->gameObject();
    Button* button = object.GetComponent<Button>();
    if (!button || !button->IsInteractable()) continue;
    // The key is matched first: the reach test casts a ray through the whole canvas.
    for (const KeyBinding* binding : object.GetComponents<KeyBinding>()) {
      if (SameKey(binding->key, keyName) && Reachable(*it->rect, *button)) return button;
    }
  }
  return nullptr;
}

bool KeyBinding::Press(std::string_view keyName) {
  if (InputField* field = InputField::focused()) {
    if (SameKey(keyName, "Backspace")) {
      field->Backspace();
    } else if (SameKey(keyName, "Return") || SameKey(keyName, "Keypad Enter")) {
      field->Submit();
    } else if (SameKey(keyName, "Escape")) {
      field->DeactivateInputField();
    } else {
      return false;
    }
    return true;
  }
  Button* button = ButtonFor(keyName);
  if (button) button->Click();
  return button != nullptr;
}

}  // namespace Engine
