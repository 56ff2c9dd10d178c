/*
 * Plays opened chests one at a time from a queue. Show adds a chest and activates the object if it
 * is off; activation runs OnEnable, which takes the front chest and hands it to Open. Presses on
 * the item view then take out one card each until the summary appears, and Close either restarts
 * the cycle for the next chest or refreshes the menu.
 */
#include "game/menu/ChestOpening.h"

#include <string>

#include "engine/log/Log.h"
#include "game/app/AudioSystem.h"
#include "game/menu/Menu.h"

namespace Valdrenn::Menu {

namespace {
std::string Plus(int amount) { return "+" + std::to_string(amount); }
}  // namespace

ChestOpening::~ChestOpening() {
  // Another instance may have registered itself since; its pointer must survive this one's
  // destruction.
  if (Instance == this) Instance = nullptr;
}

void ChestOpening::Show(OpenedChest chest) {
  // Queued before activation, because OnEnable expects to find a chest waiting. If the object is
  // already active, the chest stays queued until Close.
  _waiting.push(std::move(chest));
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void ChestOpening::Close() {
  // Switching off first is what makes the next activation run OnEnable again.
  gameObject().SetActive(false);
  if (!_waiting.empty()) {
    gameObject().SetActive(true);  // the next chest, from its start
    return;
  }
  Menu::Instance->UpdateUserInfo();
  Menu::Instance->CheckRegister();
}

void ChestOpening::OnEnable() {
  Menu::Instance->PlayButtonClickSound1();
  if (_waiting.empty()) {
    Engine::Log::Error("Chest opening: shown with no chest opened; nothing is shown");
    for (Engine::GameObject* view : {_chestPopup.Get(), &_cardsPopup->gameObject(), _finishPopup.Get()}) {
      view->SetActive(false);
    }
    StartCoroutine(ClosingUnopened());
    return;
  }
  OpenedChest next = std::move(_waiting.front());
  _waiting.pop();
  Open(std::move(next));
}

// Deactivating the opening while it is being activated is not allowed; the next frame closes it.
Engine::Routine ChestOpening::ClosingUnopened() {
  co_await Engine::NextFrame();
  gameObject().SetActive(false);
}

void ChestOpening::PlayCollectSound() const { AudioSystem::Instance->PlayEffect(_collectSound); }

// The chest record must be set, as it is dereferenced at once. The chest view comes up first, with
// the item view already filled with the gold behind it.
void ChestOpening::Open(OpenedChest opened) {
  const MainSettings::Chest& chest = *opened.chest;
  currentChest = chest.type;
  _chestImage->sprite = chest.sprite;
  _chestName->text = std::string(ChestTypeName(chest.type)) + " Chest";
  _chestPopup->SetActive(true);
  _cardsPopup->gameObject().SetActive(false);
  _finishPopup->SetActive(false);

  const int gold = opened.gold;
  _cardsInChest = std::move(opened.cards);

  _itemCount->text = Plus(gold);
  _itemName->text = "Gold";
  _goldImage->SetActive(true);
  _cardUi->gameObject().SetActive(false);
  _newNotify->SetActive(false);
  ShowRemaining(_cardsInChest.size());
  Menu::Instance->UpdateGoldText();

  // The same button serves each chest, so a listener left from the last one would make a single
  // press take out two cards.
  _cardsPopup->onClick.RemoveAllListeners();
  _cardsPopup->onClick.AddListener([this] { ShowNextItem(); }, Guard());

  _finishGoldCount->text = Plus(gold);
  _finishCardNewNotify->SetActive(false);
  for (const Engine::Ref<CardUI>& tile : _finishCardUIs) tile->gameObject().SetActive(false);
}

void ChestOpening::ShowNextItem() {
  if (_cardsInChest.empty()) {
    _cardsPopup->gameObject().SetActive(false);
    _finishPopup->SetActive(true);
    AudioSystem::Instance->PlayEffect(_summarySound);
    return;
  }
  // Copied, because pop destroys the front element.
  const CardInChest item = _cardsInChest.front();
  _cardsInChest.pop();
  ShowCard(item);
}

void ChestOpening::ShowRemaining(std::size_t remaining) {
  _itemsRemainingCount->text = std::to_string(remaining);
  _itemsRemainingCaption->text = remaining == 1 ? "card left" : "cards left";
}

void ChestOpening::ShowCard(const CardInChest& cardInChest) {
  // The card is already popped, so this count is also its summary tile's index: of three cards,
  // the first drawn goes to tile 2, the next to 1 and the last to 0.
  const std::size_t remaining = _cardsInChest.size();
  _goldImage->SetActive(false);
  _cardUi->gameObject().SetActive(true);
  _cardUi->DrawCardFrame(*cardInChest.card);
  _cardUi->UpdateStatus();
  _itemName->text = cardInChest.card->name;
  _itemCount->text = Plus(cardInChest.count);
  ShowRemaining(remaining);
  _newNotify->SetActive(cardInChest.isNew);
  AudioSystem::Instance->PlayEffect(cardInChest.isNew ? _newCardSound : _cardSound);

  // Only the summary loses a card that has no tile; the item view above has already shown it.
  if (remaining >= _finishCardUIs.size() || remaining >= _finishCardCountTexts.size()) {
    Engine::Log::Error("Chest opening: the summary has no tile " + std::to_string(remaining));
    return;
  }
  CardUI& tile = *_finishCardUIs[remaining];
  tile.gameObject().SetActive(true);
  tile.DrawCardFrame(*cardInChest.card);
  tile.UpdateStatus();
  _finishCardCountTexts[remaining]->text = Plus(cardInChest.count);
  // The summary's single new mark goes with tile 0, the last card drawn; a new card drawn earlier
  // is marked only in the item view.
  if (remaining == 0 && cardInChest.isNew) _finishCardNewNotify->SetActive(true);
}

}  // namespace Valdrenn::Menu
