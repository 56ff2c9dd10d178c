#include "game/menu/Menu.h"

#include <string>

#include "engine/time/Time.h"
#include "game/app/AudioSystem.h"
#include "game/app/LoadSceneManager.h"
#include "game/menu/ChestOpening.h"
#include "game/profile/CloudManager.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Menu {

void Menu::Awake() {
  Engine::Time::SetTimeScale(1);
  Instance = this;
  UpdateGemText();
  UpdateGoldText();
  if (SaveSystem::tutorialStage() == SaveSystem::TutorialStage::ChestOpening) {
    _trophyRoadPopup->SetActive(true);
    return;
  }
  CheckRegister();
}

void Menu::Start() {
  AudioSystem::Instance->StartMenu();
  _removeAdsButton->SetActive(!SaveSystem::isRemoveAds());
  UpdateUserInfo();
}

void Menu::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Menu::CheckRegister() {
  if (SaveSystem::tutorialStage() == SaveSystem::TutorialStage::Register && _registerPopup) {
    _registerPopup->SetActive(true);
  }
}

void Menu::UpdateUserInfo() {
  const User& user = *CloudManager::Instance->userData;
  _userName->text = user.name;
  _userRating->text = std::to_string(user.rating);
}

void Menu::UpdateGoldText() { _goldCount->text = std::to_string(SaveSystem::Gold()); }
void Menu::UpdateGemText() { _gemsCount->text = std::to_string(SaveSystem::Gems()); }

bool Menu::TryBuyForGold(int cost) {
  if (SaveSystem::Gold() < cost) {
    OpenShop(GOLD_SECTION);
    return false;
  }
  SaveSystem::SetGold(SaveSystem::Gold() - cost);
  UpdateGoldText();
  return true;
}

bool Menu::TryBuyForGems(int cost) {
  if (SaveSystem::Gems() < cost) {
    OpenShop(GEMS_SECTION);
    return false;
  }
  SaveSystem::SetGems(SaveSystem::Gems() - cost);
  UpdateGemText();
  return true;
}

void Menu::OpenShop(int section) {
  ShopPanel->SetActive(true);
  onShopSectionAsked.Invoke(section);
}

void Menu::PlayButtonClickSound1() { AudioSystem::Instance->sounds->PlayOneShot(_buttonClickSound1); }
void Menu::PlayButtonClickSound2() { AudioSystem::Instance->sounds->PlayOneShot(_buttonClickSound2); }
void Menu::PlayPurchaseSound() { AudioSystem::Instance->sounds->PlayOneShot(_purchaseSound); }

void Menu::LoadLevelScene() { LoadSceneManager::Instance->LoadLevelScene(); }

void Menu::OpenChest(MainSettings::ChestType chestType) {
  currentChest = chestType;
  _chestOpening->GetComponent<ChestOpening>()->currentChest = chestType;
  _chestOpening->SetActive(true);
}

}  // namespace Valdrenn::Menu
