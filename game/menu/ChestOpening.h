#pragma once
#include <queue>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CardInChest.h"
#include "game/core/MainSettings.h"
#include "game/menu/CardUI.h"

namespace Valdrenn::Menu {

// Opens a chest: each time it is shown it draws `currentChest`'s contents and credits them to the profile at
// once, before anything is shown, then presents the chest, the gold, one card per press of the item view, and a
// summary of everything. The first chest of a new player completes the chest step of the tutorial.
class ChestOpening : public Engine::Behaviour {
 public:
  using CardInChest = Valdrenn::CardInChest;
  static inline ChestOpening* Instance = nullptr;
  ~ChestOpening() override;

  MainSettings::ChestType currentChest = MainSettings::ChestType::Bronze;

  // Set by the template / scene builder.
  // Popups
  Engine::GameObject* _chestPopup = nullptr;
  Engine::Button* _cardsPopup = nullptr;
  Engine::GameObject* _finishPopup = nullptr;
  // Chest Info
  Engine::Image* _chestImage = nullptr;
  Engine::Text* _chestName = nullptr;
  // Item Info
  CardUI* _cardUi = nullptr;
  Engine::GameObject* _goldImage = nullptr;
  Engine::Text* _itemCount = nullptr;
  Engine::Text* _itemName = nullptr;
  Engine::GameObject* _newNotify = nullptr;
  Engine::Text* _itemsRemainingCount = nullptr;
  // Finish Popup
  std::vector<CardUI*> _finishCardUIs;
  std::vector<Engine::Text*> _finishCardCountTexts;
  Engine::Text* _finishGoldCount = nullptr;
  Engine::GameObject* _finishCardNewNotify = nullptr;

 protected:
  void Awake() override { Instance = this; }
  void OnEnable() override;

 private:
  void Open(const MainSettings::Chest& chest);
  void ShowNextItem();
  void ShowCard(const CardInChest& cardInChest);
  Engine::Routine ClosingUnopened();

  std::queue<CardInChest> _cardsInChest;
};

}  // namespace Valdrenn::Menu
