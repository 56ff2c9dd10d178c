#include "game/menu/RegisterUi.h"

#include <string>

#include "game/app/LoadSceneManager.h"
#include "game/menu/Menu.h"
#include "game/profile/ProfileChange.h"
#include "game/profile/SaveSystem.h"
#include "services/analytics/Analytics.h"

namespace Valdrenn::Menu {

int RegisterUi::Utf16Length(std::string_view utf8) {
  int units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences are the code points beyond U+FFFF
  }
  return units;
}

void RegisterUi::Awake() {
  _incorrectNameText->SetActive(false);
  if (_nameField) _nameField->ActivateInputField();
}

void RegisterUi::Register() {
  if (_registering) return;
  const std::string name = _inputText->text;
  const int length = Utf16Length(name);
  if (length < MIN_NAME_LENGTH || length > MAX_NAME_LENGTH) {
    _incorrectNameText->SetActive(true);
    return;
  }
  _incorrectNameText->SetActive(false);
  StartCoroutine(Registering(name));
}

Engine::Routine RegisterUi::Registering(std::string name) {
  // The name written is the name kept: the field takes no more typing from here on.
  _registering = true;
  if (_nameField) _nameField->interactable = false;
  const Services::Pending<void> saved = [&name] {
    const ProfileChange registration;
    SaveSystem::SetName(name);
    return registration.Saved();
  }();
  while (!saved.IsCompleted()) co_await Engine::WaitForSeconds(POLL_SECONDS);
  if (!saved.IsSucceeded()) {
    // The player has been told and the menu shows the profile as stored: the name can be tried again.
    _registering = false;
    if (_nameField) _nameField->interactable = true;
    co_return;
  }
  Menu::Instance->UpdateUserInfo();
  SaveSystem::SetTutorialStage(SaveSystem::TutorialStage::Finish);
  Services::Analytics::LogEvent("tutorial_Register_complete");
  LoadSceneManager::Instance->LoadLevelScene();
}

}  // namespace Valdrenn::Menu
