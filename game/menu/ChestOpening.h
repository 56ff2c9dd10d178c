#pragma once
#include <queue>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CardInChest.h"
#include "game/core/MainSettings.h"
#include "game/menu/CardUI.h"

namespace Valdrenn::Menu {

// Shows the chests the menu opens (Menu::OpenChest draws and credits them before anything is shown): the chest,
// the gold, one card per press of the item view, and a summary of everything, each with its sound. A chest opened
// while another is on screen waits and comes next, so every chest paid for or claimed is shown.
class ChestOpening : public Engine::Behaviour {
 public:
  using CardInChest = Valdrenn::CardInChest;
  static inline ChestOpening* Instance = nullptr;
  ~ChestOpening() override;

  // A chest drawn and credited: its record, the gold and the cards, in the order drawn.
  struct OpenedChest {
    const MainSettings::Chest* chest = nullptr;
    int gold = 0;
    std::queue<CardInChest> cards;
  };

  // The chest on screen.
  MainSettings::ChestType currentChest = MainSettings::ChestType::Bronze;

  // Shows the chest now, or once the ones before it have been shown.
  void Show(OpenedChest chest);
  // The summary's Collect and the skip: the next chest waiting, or back to the menu.
  void Close();

  // Set by the template / scene builder.
  // Popups
  Engine::Ref<Engine::GameObject> _chestPopup;
  Engine::Ref<Engine::Button> _cardsPopup;
  Engine::Ref<Engine::GameObject> _finishPopup;
  // Chest Info
  Engine::Ref<Engine::Image> _chestImage;
  Engine::Ref<Engine::Text> _chestName;
  // Item Info
  Engine::Ref<CardUI> _cardUi;
  Engine::Ref<Engine::GameObject> _goldImage;
  Engine::Ref<Engine::Text> _itemCount;
  Engine::Ref<Engine::Text> _itemName;
  Engine::Ref<Engine::GameObject> _newNotify;
  Engine::Ref<Engine::Text> _itemsRemainingCount;
  Engine::Ref<Engine::Text> _itemsRemainingCaption;  // "cards left" under the count, "card left" under a 1
  // Finish Popup
  std::vector<Engine::Ref<CardUI>> _finishCardUIs;
  std::vector<Engine::Ref<Engine::Text>> _finishCardCountTexts;
  Engine::Ref<Engine::Text> _finishGoldCount;
  Engine::Ref<Engine::GameObject> _finishCardNewNotify;
  // Sounds
  Engine::AudioClip _cardSound;     // a card comes out
  Engine::AudioClip _newCardSound;  // a card the player did not have comes out
  Engine::AudioClip _summarySound;  // the summary of everything
  Engine::AudioClip _collectSound;  // the summary's Collect

  void PlayCollectSound() const;

 protected:
  void Awake() override { Instance = this; }
  void OnEnable() override;

 private:
  void Open(OpenedChest opened);
  void ShowNextItem();
  void ShowCard(const CardInChest& cardInChest);
  void ShowRemaining(std::size_t remaining);
  Engine::Routine ClosingUnopened();

  std::queue<CardInChest> _cardsInChest;
  std::queue<OpenedChest> _waiting;
};

}  // namespace Valdrenn::Menu
