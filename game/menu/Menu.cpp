/*
 * Runs the main menu: it draws the stored profile into texts, sliders and tiles, takes gold and
 * gems for purchases, and opens chests. LateUpdate compares the profile with the copy last drawn;
 * on a difference it redraws through ShowProfile and raises onProfileChanged for other views. Both
 * currencies share TryBuy, which gets its getter, setter and display methods in a Currency.
 * OpenChest works in a fixed order: find the chest, credit its contents, move the tutorial on,
 * then hand the result to the chest view.
 */
#include "game/menu/Menu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Calendar.h"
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
  // A chest type missing from the tables leaves the image with the sprite it had.
  if (const MainSettings::Chest* chest = MainSettings::Instance->FindChest(MainSettings::Instance->freeChest.type)) {
    _freeChestImage->sprite = chest->sprite;
  }
  UpdateFreeChest();
  ShowProfile();
}

void Menu::LateUpdate() {
  const User& profile = *CloudManager::Instance->userData;
  if (_shownProfile == profile) return;
  // Copied before the listeners run: if one of them changes the profile, the next late update
  // finds a difference again and draws that too.
  _shownProfile = profile;
  ShowProfile();
  onProfileChanged.Invoke();
}

void Menu::ShowProfile() {
  UpdateGemText();
  UpdateGoldText();
  UpdateCardNotify();
  _upgradePointer->SetActive(FirstUpgradeToShow() != 0);
  _removeAdsButton->SetActive(!SaveSystem::isRemoveAds());
  UpdateDeckView();
  UpdateUserInfo();
  UpdateArena();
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
    // Adds 1 for a card with enough copies and 0 otherwise; the null test has to come first, as
    // copies is read after it.
    ready += copies && entry.cardsCount >= *copies;
  }
  _notifyCards->SetActive(ready > 0);
  if (ready > 0) _notifyCardsText->text = std::to_string(ready);
}

// A reached but unclaimed prize wins over everything else and fills the bar. Otherwise the bar
// runs from the last reached prize to the next one: with prizes at 100 and 200, the first claimed,
// a rating of 150 gives 0.5 and "Next prize at 200". Before the first prize it runs from 0.
Menu::RatingProgress Menu::RatingProgressOf(int rating) {
  const std::vector<GameTables::Prize>& prizes = MainSettings::Instance->prizes;
  const std::vector<bool>& claimed = SaveSystem::GetPrizes();
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    // The claimed list may be shorter than the prize table; prizes past its end count as
    // unclaimed.
    const bool isClaimed = i < claimed.size() && claimed[i];
    if (!isClaimed && prizes[i].rating <= rating) return {1, true, PRIZE_WAITING_TEXT};
  }
  int lower = 0;
  const GameTables::Prize* upper = nullptr;
  // Takes the last prize at or below the rating and the first one above it, so the table has to be
  // in rising order of rating.
  for (const GameTables::Prize& prize : prizes) {
    if (prize.rating <= rating && rating > 0) lower = prize.rating;
    if (prize.rating > rating && !upper) upper = &prize;
  }
  // Past the last prize, every one claimed: the road is done.
  if (!upper) return {1, false, ROAD_DONE_TEXT};
  const std::string goal = "Next prize at " + std::to_string(upper->rating);
  const int span = upper->rating - lower;
  // Keeps the division below from ever getting a zero or negative span.
  if (span <= 0) return {0, false, goal};
  return {static_cast<float>(rating - lower) / static_cast<float>(span), false, goal};
}

void Menu::UpdateUserInfo() {
  _userName->text = DisplayName(SaveSystem::Name());
  _userLevel->text = std::to_string(SaveSystem::Level());
  _userRating->text = std::to_string(SaveSystem::Rating());

  const RatingProgress progress = RatingProgressOf(SaveSystem::Rating());
  _userRatingSlider->SetValue(progress.value);
  _userRatingGoal->text = progress.goal;
  _prizeNotify->SetActive(progress.prizeWaiting);

  const int experience = SaveSystem::Experience();
  // The player's level takes its experience steps from the same table as card upgrades. With 30
  // experience and a step of 50 the text is "30/50" and the slider stands at 0.6.
  const int* step = CopiesToUpgrade(SaveSystem::Level());
  if (step && *step > 0) {
    _userExperience->text = std::to_string(experience) + "/" + std::to_string(*step);
    _userExperienceSlider->SetValue(static_cast<float>(experience) / static_cast<float>(*step));
  } else {  // the top level: experience only adds up
    _userExperience->text = std::to_string(experience);
    _userExperienceSlider->SetValue(1);
  }
}

void Menu::UpdateArena() {
  const MainSettings& tables = *MainSettings::Instance;
  const int rating = SaveSystem::Rating();
  const GameTables::Arena* arena = tables.ArenaAt(rating);
  // Without an arena for this rating the picture and the name are emptied, so nothing of an
  // earlier arena stays on screen.
  _arenaImage->sprite = arena ? arena->sprite : "";
  _arenaName->text = arena ? arena->name : "";
  // Finds the first arena in table order that starts above the rating, which is the nearest one as
  // long as the table is in rising order.
  const auto next = std::find_if(tables.arenas.begin(), tables.arenas.end(),
                                 [rating](const GameTables::Arena& each) { return each.startRating > rating; });
  _arenaNext->text =
      next == tables.arenas.end() ? LAST_ARENA_TEXT : "Next arena at " + std::to_string(next->startRating);
}

void Menu::UpdateFreeChest() {
  const std::int64_t left =
      MainSettings::Instance->freeChest.SecondsLeft(SaveSystem::FreeChestTime(), Engine::Calendar::Now());
  _freeChestButton->interactable = left == 0;
  _freeChestReady->SetActive(left == 0);
  _freeChestTime->text = left == 0 ? FREE_CHEST_READY_TEXT : Countdown(left);
}

// Hours are not wrapped into days and have no leading zero: 3725 seconds give "1:02:05" and 90000
// give "25:00:00".
std::string Menu::Countdown(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

void Menu::OpenFreeChest() {
  const GameTables::FreeChest& free = MainSettings::Instance->freeChest;
  // One reading of the clock serves both the check and the stored opening time, so the next wait
  // counts from the moment that was checked.
  const std::int64_t now = Engine::Calendar::Now();
  // Checks the wait again, since the button's state dates from the last UpdateFreeChest.
  if (free.SecondsLeft(SaveSystem::FreeChestTime(), now) > 0) return;
  {
    const ProfileChange opened;  // the chest's contents and the time it was opened land together
    OpenChest(free.type);
    SaveSystem::SetFreeChestTime(now);
  }
  UpdateFreeChest();
}

void Menu::UpdateGoldText() { _goldCount->text = std::to_string(SaveSystem::Gold()); }

void Menu::UpdateGemText() { _gemsCount->text = std::to_string(SaveSystem::Gems()); }

// Having exactly the cost is enough: 100 held and a cost of 100 leaves 0. On a refusal the amount
// stays as it was, the shop opens at the currency's section and the message fades in. The caller
// gives out the goods itself, and only after true.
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
  // Stops every coroutine of this component, so one added here for another purpose would be cut
  // off by a message as well.
  StopAllCoroutines();  // a message still fading
  // The stopped fade can no longer finish, so a half-visible message has to be cleared by hand.
  // The one to be shown is reset by ShowMessage itself.
  hidden.SetAlpha(0);
  StartCoroutine(ShowMessage(shown));
}

// Fades in by steps, holds, and fades out. The waits run in real time, so the time scale does not
// affect them.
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

void Menu::PlayButtonClickSound1() { AudioSystem::Instance->PlayEffect(_buttonClickSound1); }
void Menu::PlayButtonClickSound2() { AudioSystem::Instance->PlayEffect(_buttonClickSound2); }
void Menu::PlayBuySound() { AudioSystem::Instance->PlayEffect(_buySound); }
void Menu::PlayPurchaseSound() { AudioSystem::Instance->PlayEffect(_purchaseSound); }
void Menu::PlayDragCardSound() { AudioSystem::Instance->PlayEffect(_dragCardSound); }

void Menu::LoadLevelScene() { LoadSceneManager::Instance->LoadLevelScene(); }

// Credits the contents before the chest view shows them, so the animation only presents what the
// profile already has. An unknown type is logged and changes nothing, not even currentChest.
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
    // Returns the cards and fills in opened.gold, which starts at 0, through the argument.
    opened.cards = MainSettings::Instance->GetChestItems(*chest, opened.gold);
  }
  if (SaveSystem::tutorialStage() == SaveSystem::TutorialStage::ChestOpening) {
    // From this stage on CheckRegister shows the register popup; moving on here also keeps the
    // event from being logged again for later chests.
    SaveSystem::SetTutorialStage(SaveSystem::TutorialStage::Register);
    Services::Analytics::LogEvent("tutorial_ChestOpening_complete");
  }
  UpdateGoldText();
  // The contents are moved into the view, so opened must not be read after this call.
  _chestOpening->GetComponent<ChestOpening>()->Show(std::move(opened));
}

}  // namespace Valdrenn::Menu
