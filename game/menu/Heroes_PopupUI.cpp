/*
 * Runs the card collection popup: two sets of tiles, an info panel for currentCardId, and the
 * actions on that card. What is shown is read anew from SaveSystem and the settings tables, so the
 * methods store a change first and redraw after it. A tap on a deck tile has two meanings,
 * switched by replacing its listener: SelectCard makes it choose a place, CancelSelection makes it
 * open its card again. ShowCardInfo sets currentCardId, which upgrading, deck changes and the
 * upgrade pointers then work on.
 */
#include "game/menu/Heroes_PopupUI.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/core/MainSettings.h"
#include "game/menu/Catalogue.h"
#include "game/menu/Menu.h"
#include "game/menu/TopBarUi.h"
#include "game/profile/CloudManager.h"
#include "game/profile/ProfileChange.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Menu {

namespace {
constexpr const char* GAIN_FORMAT_COLOR = "<color=#52D34C>";

// "{value} <color=#52D34C> +{gain} </color>"
std::string WithGain(int value, int next) {
  return std::to_string(value) + " " + GAIN_FORMAT_COLOR + " +" + std::to_string(next - value) + " </color>";
}

// A float in its short decimal form: 1.5 is "1.5", 2 is "2".
std::string ShortDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Level 1 reads entry 0, the cost of going to level 2. A level below 1 or past the table makes
// at() throw, so callers first make sure that CopiesToUpgrade gives a value for the level.
int GoldToUpgrade(int level) {
  const std::vector<int>& table = MainSettings::Instance->CARD_UPGRADE_GOLD_COST;
  return table.at(static_cast<std::size_t>(level - 1));
}
}  // namespace

void Heroes_PopupUI::Awake() {
  Instance = this;
  menu = Menu::Instance;
  menu->onProfileChanged.AddListener(
      [this] {
        // A hidden popup can skip the change, because OnEnable draws everything again when it is
        // next shown.
        if (gameObject().activeInHierarchy()) FollowProfile();
      },
      Guard());
}

void Heroes_PopupUI::OnDestroy() {
  // Another popup may have taken Instance in its own Awake by now, and that one must stay
  // reachable.
  if (Instance == this) Instance = nullptr;
}

template <class Action>
void Heroes_PopupUI::OnTileClick(CardUI& tile, Action action) {
  auto* button = tile.GetComponent<Engine::Button>();
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action), Guard());
}

void Heroes_PopupUI::ShowTileCard(CardUI& tile, int cardId) {
  if (const Card* card = CatalogueCard(cardId, "collection")) {
    tile.DrawCardFrame(*card);
    tile.UpdateStatus();
  } else {
    tile.ShowMissing(cardId);
  }
}

void Heroes_PopupUI::OnEnable() {
  menu->topBarUi->UpdateTopBar(false, true, true, &gameObject());
  const std::vector<int>& deck = SaveSystem::GetDeck();
  // With an empty deck the panel keeps the card it showed before.
  if (!deck.empty()) ShowCardInfo(deck[0]);
  ShowTiles();
  // ShowTiles gives listeners to the collection tiles alone; the deck tiles get theirs here, which
  // also ends a place choice left open when the popup was last hidden.
  CancelSelection();
}

// Leaves the deck tiles' listeners and the two views as they are, so a profile change arriving
// while the player chooses a deck place does not break off the choice.
void Heroes_PopupUI::FollowProfile() {
  ShowTiles();
  ShowCardInfo(currentCardId);
}

void Heroes_PopupUI::ShowTiles() {
  const std::vector<int>& deck = SaveSystem::GetDeck();
  collectedCardsCount->text =
      "<color=#F8913F>" + std::to_string(CardsCollected()) + "</color> / " + std::to_string(CATALOGUE_SIZE);

  // Stops at the shorter of the two lists, as the stored deck and the tiles built into the scene
  // can differ in length.
  for (std::size_t p = 0; p < deck.size() && p < _cardsInDeckUi.size(); ++p) ShowTileCard(*_cardsInDeckUi[p], deck[p]);
  for (std::size_t i = 0; i < _cardsNotInDeckUi.size(); ++i) {
    CardUI& tile = *_cardsNotInDeckUi[i];
    const int cardId = static_cast<int>(i) + 1;
    ShowTileCard(tile, cardId);
    tile.gameObject().SetActive(GetCardDeckIndex(cardId) < 0);
    // Capturing the reference binds the lambda to the CardUI itself and not to the loop's local
    // name, so it stays good after the loop as long as the tile lives.
    OnTileClick(tile, [&tile] { tile.ShowCardInfo(); });
  }
}

void Heroes_PopupUI::ShowCardInfo(int cardId) {
  const Card* card = CatalogueCard(cardId, "card info");
  if (!card) return;
  currentCardId = cardId;
  const int cardLevel = SaveSystem::GetCardLevel(cardId);
  const int hp = MainSettings::ValueInLevel(card->stats.health, cardLevel);
  const int dmg = MainSettings::ValueInLevel(card->stats.damage, cardLevel);
  // A level below 1 means the card is not owned; its stats are still shown, without a gain.
  if (cardLevel >= 1) {
    _selectButton->SetActive(GetCardDeckIndex(cardId) < 0);
    _unlockableButton->SetActive(false);
    level->text = "Level " + std::to_string(cardLevel);
    const int* copies = CopiesToUpgrade(cardLevel);
    _upgradeButton->gameObject().SetActive(copies != nullptr);
    if (copies) {
      const int copiesShort = std::max(*copies - SaveSystem::GetCardCount(cardId), 0);
      const int goldShort = std::max(GoldToUpgrade(cardLevel) - SaveSystem::Gold(), 0);
      // Missing gold does not disable the button: the tap then reaches UpgradeCard, whose refused
      // purchase leads the player to the shop. Missing copies cannot be bought there, so they do
      // disable it.
      _upgradeButton->interactable = copiesShort == 0;
      upgradeShortfall->text = Shortfall(copiesShort, goldShort);
      upgradeCost->text = std::to_string(GoldToUpgrade(cardLevel));
      // The gain is the difference to the next level: 100 now and 110 next reads as 100 followed
      // by a green +10.
      health->text = WithGain(hp, MainSettings::ValueInLevel(card->stats.health, cardLevel + 1));
      attack->text = WithGain(dmg, MainSettings::ValueInLevel(card->stats.damage, cardLevel + 1));
    } else {
      upgradeShortfall->text.clear();
      health->text = std::to_string(hp);
      attack->text = std::to_string(dmg);
    }
  } else {
    _selectButton->SetActive(false);
    _unlockableButton->SetActive(true);
    _unlockableText->text = WayIn(cardId);
    _upgradeButton->gameObject().SetActive(false);
    upgradeShortfall->text.clear();
    level->text.clear();  // no level to show, and no text left from the card shown before
    health->text = std::to_string(hp);
    attack->text = std::to_string(dmg);
  }
  manaCost->text = std::to_string(card->stats.manaCost);
  spawning->text = ShortDecimal(card->stats.spawnCooldown) + " sec";
  armySize->text = std::to_string(card->stats.sizeInArmy);
  shopCardIcon->sprite = card->icon_shop;
  heroName->text = card->name;
  info->text = card->description;
  ShowUpgradePointers();
}

// Shows at most one of the two pointers: on the Upgrade button when the panel already has the
// suggested card, otherwise on that card's tile. For card 7 outside the deck the tile is index 6
// of the collection; at deck place 2 it is index 2 of the deck tiles. A suggestion of 0 means
// there is none, and both pointers go off.
void Heroes_PopupUI::ShowUpgradePointers() {
  const int first = FirstUpgradeToShow();
  _upgradePointer->SetActive(first != 0 && first == currentCardId);
  const int deckPlace = GetCardDeckIndex(first);
  const std::vector<Engine::Ref<CardUI>>& tiles = deckPlace >= 0 ? _cardsInDeckUi : _cardsNotInDeckUi;
  const std::size_t index = static_cast<std::size_t>(deckPlace >= 0 ? deckPlace : first - 1);
  const bool onTile = first != 0 && first != currentCardId && index < tiles.size();
  _pointedTile = onTile ? tiles[index] : Engine::Ref<CardUI>{};
  _tilePointer->gameObject().SetActive(onTile);
  // Places the pointer at once; it would otherwise stand at its old spot until the next late
  // update.
  LateUpdate();
}

void Heroes_PopupUI::LateUpdate() {
  // Kept above the tile's top edge, in the popup's canvas units, wherever the grid has laid the tile out.
  const CardUI* tile = _pointedTile.Get();
  if (!tile) return;
  const Engine::Rect area = tile->GetComponent<Engine::RectTransform>()->CanvasRect();
  const Engine::Vector2 place{area.center().x, area.y + area.height};
  if (!(_tilePointer->place() == place)) _tilePointer->MoveTo(place);
}

// One copy and no gold short gives "1 more copy needed"; 7 and 12 give "7 more copies and 12 more
// gold needed".
std::string Heroes_PopupUI::Shortfall(int copiesShort, int goldShort) {
  const std::string copies = std::to_string(copiesShort) + " more " + (copiesShort == 1 ? "copy" : "copies");
  const std::string gold = std::to_string(goldShort) + " more gold";
  if (copiesShort > 0 && goldShort > 0) return copies + " and " + gold + " needed";
  if (copiesShort > 0) return copies + " needed";
  if (goldShort > 0) return gold + " needed";
  return {};
}

std::string Heroes_PopupUI::WayIn(int cardId) {
  const GameTables::Arena* opening = ArenaOpening(cardId);
  if (opening && SaveSystem::Rating() < opening->startRating) {
    return "Opens at " + std::to_string(opening->startRating) + " trophies";
  }
  return FIND_IN_CHESTS_TEXT;
}

void Heroes_PopupUI::SelectCard() {
  _cardsInventory->SetActive(false);
  _choosePlaceInDeck->SetActive(true);
  for (std::size_t p = 0; p < _cardsInDeckUi.size(); ++p) {
    // Captures the place by value, because p changes with each pass of the loop.
    OnTileClick(*_cardsInDeckUi[p], [this, p] { ChangeDeckCard(static_cast<int>(p)); });
  }
}

void Heroes_PopupUI::CancelSelection() {
  _cardsInventory->SetActive(true);
  _choosePlaceInDeck->SetActive(false);
  for (const Engine::Ref<CardUI>& tile : _cardsInDeckUi) OnTileClick(*tile, [tile] { tile->ShowCardInfo(); });
}

void Heroes_PopupUI::ChangeDeckCard(int deckIndex) {
  const Card* card = CatalogueCard(currentCardId, "deck change");
  if (!card) return;
  // Comes before the check below, so the choice is closed even when the card turns out to be in
  // the deck already.
  CancelSelection();
  if (GetCardDeckIndex(currentCardId) >= 0) return;  // already in the deck: one card takes one place
  // Looked up before the deck is stored: for a place without a tile at() throws while the profile
  // is still unchanged.
  CardUI& deckTile = *_cardsInDeckUi.at(static_cast<std::size_t>(deckIndex));
  SaveSystem::SetDeckCard(deckIndex, currentCardId);
  // The collection shows the cards out of the deck, the info panel offers Use exactly for them.
  for (std::size_t i = 0; i < _cardsNotInDeckUi.size(); ++i) {
    // Reads the deck just stored, so the card that was replaced comes back to the collection and
    // the new one leaves it.
    _cardsNotInDeckUi[i]->gameObject().SetActive(GetCardDeckIndex(static_cast<int>(i) + 1) < 0);
  }
  deckTile.DrawCardFrame(*card);
  deckTile.UpdateStatus();
  ShowCardInfo(currentCardId);
  menu->UpdateDeckView();
}

int Heroes_PopupUI::GetCardDeckIndex(int cardId) const {
  const std::vector<int>& deck = SaveSystem::GetDeck();
  for (std::size_t p = 0; p < deck.size(); ++p) {
    if (deck[p] == cardId) return static_cast<int>(p);
  }
  return -1;
}

void Heroes_PopupUI::UpgradeCard() {
  const int cardLevel = SaveSystem::GetCardLevel(currentCardId);
  const int* copies = CopiesToUpgrade(cardLevel);
  if (!copies) return;  // not owned, or at the top level: the button is hidden then
  // Lives until the method returns, so the gold, the copies and the level all change within it.
  const ProfileChange upgrade;
  // A refusal has taken nothing and has already opened the shop, so this popup just gets out of
  // the way.
  if (!menu->TryBuyForGold(GoldToUpgrade(cardLevel))) {
    menu->PlayButtonClickSound2();
    gameObject().SetActive(false);
    return;
  }
  menu->PlayBuySound();
  // Both copies and cardLevel were read for the old level, so the price stays that of the step
  // being bought even after the level goes up.
  SaveSystem::UpdateCardCount(currentCardId, -*copies);
  SaveSystem::UpgradeCardLevel(currentCardId);
  menu->UpdateDeckView();
  _cardsNotInDeckUi.at(static_cast<std::size_t>(currentCardId - 1))->UpdateStatus();
  ShowCardInfo(currentCardId);
  if (const int p = GetCardDeckIndex(currentCardId); p >= 0 && p < static_cast<int>(_cardsInDeckUi.size())) {
    _cardsInDeckUi[static_cast<std::size_t>(p)]->UpdateStatus();
  }
}

}  // namespace Valdrenn::Menu
