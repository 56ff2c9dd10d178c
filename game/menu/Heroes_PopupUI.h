#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/CardUI.h"
#include "game/menu/TapPointer.h"

namespace Valdrenn::Menu {

class Menu;

// The card collection: every catalogue card as a tile, the four deck cards apart, and the info panel of one card
// with its upgrade and its put-in-deck choice. Each time it is shown it starts over in the collection view with
// the first deck card in the info panel; while shown, its tiles and panel follow every change of the profile.
class Heroes_PopupUI : public Engine::Behaviour {
 public:
  static inline Heroes_PopupUI* Instance = nullptr;

  // Set by the template / scene builder.
  std::vector<Engine::Ref<CardUI>> _cardsInDeckUi;     // by deck place
  std::vector<Engine::Ref<CardUI>> _cardsNotInDeckUi;  // tile i shows the card with Id i + 1
  Engine::Ref<Menu> menu;                              // taken when created
  Engine::Ref<Engine::Text> collectedCardsCount;
  Engine::Ref<Engine::GameObject> _cardsInventory;
  Engine::Ref<Engine::GameObject> _choosePlaceInDeck;
  // The info panel.
  Engine::Ref<Engine::Text> heroName;
  Engine::Ref<Engine::Text> level;
  Engine::Ref<Engine::Text> info;
  Engine::Ref<Engine::Text> health;
  Engine::Ref<Engine::Text> attack;
  Engine::Ref<Engine::Text> manaCost;
  Engine::Ref<Engine::Text> spawning;
  Engine::Ref<Engine::Text> armySize;
  Engine::Ref<Engine::Button> _upgradeButton;
  Engine::Ref<Engine::GameObject> _unlockableButton;
  Engine::Ref<Engine::Text> _unlockableText;  // on it: where the card is found, or the rating that opens it
  Engine::Ref<Engine::GameObject> _selectButton;
  Engine::Ref<Engine::Text> upgradeCost;
  Engine::Ref<Engine::Text> upgradeShortfall;  // what the upgrade still lacks: copies, gold, or both
  Engine::Ref<Engine::Image> shopCardIcon;
  // For a new player's first upgrade: the pointer on Upgrade while the panel shows that card, the one that moves to
  // its tile while the panel shows another.
  Engine::Ref<Engine::GameObject> _upgradePointer;
  Engine::Ref<TapPointer> _tilePointer;
  int currentCardId = 0;

  static constexpr int CATALOGUE_SIZE = 15;  // the owned-cards counter's "of"
  static constexpr const char* FIND_IN_CHESTS_TEXT = "Find it in chests";

  // What an upgrade lacks, as the info panel says it: "7 more copies needed", "12 more gold needed", both, or ""
  // when nothing is short.
  static std::string Shortfall(int copiesShort, int goldShort);
  // The not-owned card's way in: "Opens at 200 trophies" while its arena is closed, FIND_IN_CHESTS_TEXT after.
  static std::string WayIn(int cardId);

  // Fills the info panel with the card; an id outside the catalogue changes nothing (logged).
  void ShowCardInfo(int cardId);
  // Asks which deck place the card of the info panel takes: the deck tiles then choose it.
  void SelectCard();
  // Back to the collection view: the deck tiles open their cards again.
  void CancelSelection();
  // Upgrades the card of the info panel for gold and copies. Without the gold the menu opens the shop and this
  // popup closes.
  void UpgradeCard();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  int GetCardDeckIndex(int cardId) const;
  void ChangeDeckCard(int deckIndex);
  // Replaces every listener of the tile's button with `action`.
  template <class Action>
  void OnTileClick(CardUI& tile, Action action);
  void ShowTileCard(CardUI& tile, int cardId);
  // The owned-cards counter and every tile, the deck's cards apart.
  void ShowTiles();
  // Redraws the tiles and the info panel's card from the profile, in the view the player is in.
  void FollowProfile();
  void ShowUpgradePointers();

  Engine::Ref<CardUI> _pointedTile;  // where the tile pointer stands, if anywhere
};

}  // namespace Valdrenn::Menu
