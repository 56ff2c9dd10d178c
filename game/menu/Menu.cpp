#include "game/menu/Menu.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/app/AudioSystem.h"
#include "game/app/LoadSceneManager.h"
#include "game/menu/Catalogue.h"
#include "game/menu/ChestOpening.h"
#include "game/menu/TopBarUi.h"
#include "game/profile/CloudManager.h"
#include "game/profile/DisplayName.h"
#include "game/profile/ProfileChange.h"
#include "game/profile/SaveSystem.h"
#include "services/analytics/Analytics.h"

namespace Valdrenn::Menu {

namespace {
void PlayOnce(const Engine::AudioClip& clip) { AudioSystem::Instance->sounds->PlayOneShot(clip); }
}  // namespace

void Menu::Awake() {
  Engine::Time::SetTargetFrameRate(60);
  Engine::Time::SetTimeScale(1);
  Instance = this;
  // Every screen of the menu shows the profile again as stored.
  CloudManager::Instance->onProfilePutBack.AddListener([] { LoadSceneManager::Instance->LoadMenuScene(); }, Guard());
  UpdateGemText();
  UpdateGoldText();
  UpdateCardNotify();
  if (SaveSystem::tutorialStage() == SaveSystem::TutorialStage::ChestOpening) {
    _trophyRoadPopup->SetActive(true);  // the tutorial goes on there
    return;
  }
  CheckRegister();
}

void Menu::Start() {
  AudioSystem::Instance->StartMenu();
  _removeAdsButton->SetActive(!SaveSystem::isRemoveAds());
  UpdateDeckView();
  UpdateUserInfo();
}

void Menu::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Menu::CheckRegister() {
  if (SaveSystem::tutorialStage() == SaveSystem::TutorialStage::Register) _registerPopup->SetActive(true);
}

void Menu::UpdateDeckView() {
  const std::vector<int>& deck = SaveSystem::GetDeck();
  for (std::size_t i = 0; i < deck.size() && i < _deckCardsUi.size(); ++i) {
    CardUI& tile = *_deckCardsUi[i];
    if (const Card* card = CatalogueCard(deck[i], "deck place " + std::to_string(i))) {
      tile.DrawCardFrame(*card);
      tile.UpdateStatus();
    } else {
      tile.ShowMissing(deck[i]);
    }
  }
}

void Menu::UpdateCardNotify() {
  int ready = 0;
  for (const User::Card& entry : CloudManager::Instance->userData->cards) {
    const int* copies = CopiesToUpgrade(entry.level);  // none when not collected or at the top level
    ready += copies && entry.cardsCount >= *copies;
  }
  _notifyCards->SetActive(ready > 0);
  if (ready > 0) _notifyCardsText->text = std::to_string(ready);
}

Menu::RatingProgress Menu::RatingProgressOf(int rating) {
  const std::vector<GameTables::Prize>& prizes = MainSettings::Instance->prizes;
  const std::vector<bool>& claimed = SaveSystem::GetPrizes();
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    const bool isClaimed = i < claimed.size() && claimed[i];
    if (!isClaimed && prizes[i].rating <= rating) return {1, true};
  }
  int lower = 0;
  const GameTables::Prize* upper = nullptr;
  for (const GameTables::Prize& prize : prizes) {
    if (prize.rating <= rating && rating > 0) lower = prize.rating;
    if (prize.rating > rating && !upper) upper = &prize;
  }
  // Past the last prize, every one claimed: the road is done.
  if (!upper) return {1, false};
  const int span = upper->rating - lower;
  if (span <= 0) return {0, false};
  return {static_cast<float>(rating - lower) / static_cast<float>(span), false};
}

void Menu::UpdateUserInfo() {
  _userName->text = DisplayName(SaveSystem::Name());
  _userLevel->text = std::to_string(SaveSystem::Level());
  _userRating->text = std::to_string(SaveSystem::Rating());

  const RatingProgress progress = RatingProgressOf(SaveSystem::Rating());
  _userRatingSlider->SetValue(progress.value);
  _prizeNotify->SetActive(progress.prizeWaiting);

  const int experience = SaveSystem::Experience();
  const int* step = CopiesToUpgrade(SaveSystem::Level());
  if (step && *step > 0) {
    _userExperience->text = std::to_string(experience) + "/" + std::to_string(*step);
    _userExperienceSlider->SetValue(static_cast<float>(experience) / static_cast<float>(*step));
  } else {  // the top level: experience only adds up
    _userExperience->text = std::to_string(experience);
    _userExperienceSlider->SetValue(1);
  }
}

void Menu::UpdateGoldText() { _goldCount->text = std::to_string(SaveSystem::Gold()); }

void Menu::UpdateGemText() { _gemsCount->text = std::to_string(SaveSystem::Gems()); }

bool Menu::TryBuy(int cost, const Currency& currency) {
  if (currency.held() < cost) {
    OpenShop(currency.shopSection);
    (this->*currency.showRefusal)();
    return false;
  }
  currency.set(currency.held() - cost);
  (this->*currency.showAmount)();
  return true;
}

bool Menu::TryBuyForGold(int cost) {
  return TryBuy(cost, {&SaveSystem::Gold, &SaveSystem::SetGold, &Menu::UpdateGoldText, &Menu::ShowNotEnoughGoldMessage,
                       GOLD_SECTION});
}

bool Menu::TryBuyForGems(int cost) {
  return TryBuy(cost, {&SaveSystem::Gems, &SaveSystem::SetGems, &Menu::UpdateGemText, &Menu::ShowNotEnoughGemMessage,
                       GEMS_SECTION});
}

void Menu::OpenShop(int section) {
  ShopPanel->SetActive(true);
  onShopSectionAsked.Invoke(section);
}

void Menu::ShowNotEnoughGoldMessage() { ShowOneMessage(*_notEnoughGoldMessage, *_notEnoughGemMessage); }

void Menu::ShowNotEnoughGemMessage() { ShowOneMessage(*_notEnoughGemMessage, *_notEnoughGoldMessage); }

void Menu::ShowOneMessage(Engine::CanvasGroup& shown, Engine::CanvasGroup& hidden) {
  StopAllCoroutines();  // a message still fading
  hidden.SetAlpha(0);
  StartCoroutine(ShowMessage(shown));
}

Engine::Routine Menu::ShowMessage(Engine::CanvasGroup& message) {
  message.SetAlpha(0);
  while (message.alpha() < 1) {
    message.SetAlpha(message.alpha() + MESSAGE_STEP);
    co_await Engine::WaitForSecondsRealtime(MESSAGE_STEP_SECONDS);
  }
  co_await Engine::WaitForSecondsRealtime(MESSAGE_HOLD_SECONDS);
  while (message.alpha() > 0) {
    message.SetAlpha(message.alpha() - MESSAGE_STEP);
    co_await Engine::WaitForSecondsRealtime(MESSAGE_STEP_SECONDS);
  }
}

void Menu::PlayButtonClickSound1() { PlayOnce(_buttonClickSound1); }
void Menu::PlayButtonClickSound2() { PlayOnce(_buttonClickSound2); }
void Menu::PlayBuySound() { PlayOnce(_buySound); }
void Menu::PlayPurchaseSound() { PlayOnce(_purchaseSound); }
void Menu::PlayDragCardSound() { PlayOnce(_dragCardSound); }

void Menu::LoadLevelScene() { LoadSceneManager::Instance->LoadLevelScene(); }

void Menu::OpenChest(MainSettings::ChestType chestType) {
  const MainSettings::Chest* chest = MainSettings::Instance->FindChest(chestType);
  if (!chest) {
    Engine::Log::Error("Chest opening: the tables have no chest of type " +
                       std::to_string(static_cast<int>(chestType)) + "; nothing is opened");
    return;
  }
  currentChest = chestType;
  ChestOpening::OpenedChest opened{chest, 0, {}};
  {
    const ProfileChange credit;  // part of the purchase or the claim that opens it, when one is under way
    opened.cards = MainSettings::Instance->GetChestItems(*chest, opened.gold);
  }
  if (SaveSystem::tutorialStage() == SaveSystem::TutorialStage::ChestOpening) {
    SaveSystem::SetTutorialStage(SaveSystem::TutorialStage::Register);
    Services::Analytics::LogEvent("tutorial_ChestOpening_complete");
  }
  UpdateGoldText();
  _chestOpening->GetComponent<ChestOpening>()->Show(std::move(opened));
}

}  // namespace Valdrenn::Menu
