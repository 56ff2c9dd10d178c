#include "game/menu/RegisterUi.h"

#include <string>

#include "game/app/AudioSystem.h"
#include "game/app/LoadSceneManager.h"
#include "game/menu/Menu.h"
#include "game/profile/ProfileChange.h"
#include "game/profile/SaveSystem.h"
#include "services/analytics/Analytics.h"

namespace Valdrenn::Menu {

namespace {
// The UTF-16 units of the code point a UTF-8 byte starts, 0 for a continuation byte.
int UnitsStartedBy(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if ((byte & 0xC0) == 0x80) return 0;
  return byte >= 0xF0 ? 2 : 1;  // four-byte sequences are the code points beyond U+FFFF
}
}  // namespace

int RegisterUi::Utf16Length(std::string_view utf8) {
  int units = 0;
  for (const char c : utf8) units += UnitsStartedBy(c);
  return units;
}

std::string_view RegisterUi::KeepUtf16(std::string_view utf8, int units) {
  int kept = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    kept += UnitsStartedBy(utf8[i]);
    if (kept > units) return utf8.substr(0, i);
  }
  return utf8;
}

std::string RegisterUi::LengthRule() {
  return "A name has " + std::to_string(MIN_NAME_LENGTH) + " to " + std::to_string(MAX_NAME_LENGTH) + " characters";
}

void RegisterUi::Awake() {
  _incorrectNameText->SetActive(false);
  if (!_nameField) return;
  _nameField->onValueChanged.AddListener([this](const std::string& text) { FollowTyping(text); }, Guard());
  FollowTyping(_nameField->text());
  _nameField->ActivateInputField();
}

void RegisterUi::FollowTyping(const std::string& text) {
  const std::string_view kept = KeepUtf16(text, MAX_NAME_LENGTH);
  if (kept.size() < text.size()) {
    _nameField->SetText(kept);  // raises the change again, with the text kept
    return;
  }
  const int length = Utf16Length(text);
  if (_lengthCounter) _lengthCounter->text = std::to_string(length) + "/" + std::to_string(MAX_NAME_LENGTH);
  // The hint of a refused name goes once the name typed meets the rule.
  if (length >= MIN_NAME_LENGTH) _incorrectNameText->SetActive(false);
}

void RegisterUi::Register() {
  if (_registering) return;
  const std::string name = _inputText->text;
  const int length = Utf16Length(name);
  if (length < MIN_NAME_LENGTH || length > MAX_NAME_LENGTH) {
    _incorrectNameText->SetActive(true);
    Menu::Instance->PlayButtonClickSound2();
    if (_nameField) _nameField->ActivateInputField();  // the pointer's press on Confirm took the focus away
    return;
  }
  _incorrectNameText->SetActive(false);
  StartCoroutine(Registering(name));
}

Engine::Routine RegisterUi::Registering(std::string name) {
  // The name written is the name kept: the field takes no more typing from here on.
  _registering = true;
  if (_nameField) {
    _nameField->DeactivateInputField();
    _nameField->interactable = false;
  }
  const Services::Pending<void> saved = [&name] {
    const ProfileChange registration;
    SaveSystem::SetName(name);
    return registration.Saved();
  }();
  while (!saved.IsCompleted()) co_await Engine::WaitForSeconds(POLL_SECONDS);
  if (!saved.IsSucceeded()) {
    // The player has been told and the menu shows the profile as stored: the name can be tried again.
    _registering = false;
    if (_nameField) {
      _nameField->interactable = true;
      _nameField->ActivateInputField();
    }
    co_return;
  }
  AudioSystem::Instance->PlayEffect(_registeredSound);
  Menu::Instance->UpdateUserInfo();
  SaveSystem::SetTutorialStage(SaveSystem::TutorialStage::Finish);
  Services::Analytics::LogEvent("tutorial_Register_complete");
  LoadSceneManager::Instance->LoadLevelScene();
}

}  // namespace Valdrenn::Menu
