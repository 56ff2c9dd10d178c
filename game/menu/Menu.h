#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/MainSettings.h"
#include "game/menu/CardUI.h"

namespace Valdrenn::Menu {

class TopBarUi;

// The controller of the menu scene, the game's home screen: the profile (name, level, trophies, experience), the
// four deck cards, gold and gems, the badges of cards ready to upgrade and of a trophy-road prize to claim. It
// opens the popups the tutorial stage asks for, starts battles, and gives the menu's popups their shared services:
// buying with gold or gems (a refusal opens the shop with a message), the button sounds, opening a chest.
class Menu : public Engine::Behaviour {
 public:
  static inline Menu* Instance = nullptr;

  // Set by the template / scene builder.
  Engine::GameObject* ShopPanel = nullptr;  // the shop popup
  Engine::GameObject* _removeAdsButton = nullptr;
  std::vector<CardUI*> _deckCardsUi;  // one tile per deck slot
  Engine::GameObject* _notifyCards = nullptr;
  Engine::Text* _notifyCardsText = nullptr;
  Engine::GameObject* _chestOpening = nullptr;  // the chest-opening screen
  Engine::GameObject* _trophyRoadPopup = nullptr;
  Engine::GameObject* _registerPopup = nullptr;
  TopBarUi* topBarUi = nullptr;
  Engine::Text* _gemsCount = nullptr;
  Engine::Text* _goldCount = nullptr;
  Engine::CanvasGroup* _notEnoughGoldMessage = nullptr;
  Engine::CanvasGroup* _notEnoughGemMessage = nullptr;
  Engine::AudioClip _buttonClickSound1;
  Engine::AudioClip _buttonClickSound2;  // also the refusal sound
  Engine::AudioClip _buySound;
  Engine::AudioClip _purchaseSound;
  Engine::AudioClip _dragCardSound;
  Engine::Text* _userName = nullptr;
  Engine::Text* _userLevel = nullptr;
  Engine::Text* _userRating = nullptr;
  Engine::Text* _userExperience = nullptr;
  Engine::Slider* _userRatingSlider = nullptr;
  Engine::Slider* _userExperienceSlider = nullptr;
  Engine::GameObject* _prizeNotify = nullptr;

  // The shop's sections a refusal opens it at.
  static constexpr int GEMS_SECTION = 2;
  static constexpr int GOLD_SECTION = 3;
  // Raised with the section when a refusal opens the shop, once the shop is shown.
  Engine::Event<int> onShopSectionAsked;

  // The chest the chest-opening screen opens, as the last OpenChest set it.
  MainSettings::ChestType currentChest = MainSettings::ChestType::Bronze;

  void UpdateDeckView();
  void CheckRegister();
  void UpdateUserInfo();
  void UpdateGoldText();
  void UpdateGemText();
  // Pays the price, or refuses (the holdings are less than it): the shop opens at its gold or gem section with
  // the not-enough message.
  bool TryBuyForGold(int cost);
  bool TryBuyForGems(int cost);
  void ShowNotEnoughGoldMessage();
  void ShowNotEnoughGemMessage();
  void PlayButtonClickSound1();
  void PlayButtonClickSound2();
  void PlayBuySound();
  void PlayPurchaseSound();
  void PlayDragCardSound();
  void LoadLevelScene();
  void OpenChest(MainSettings::ChestType chestType);

  static constexpr float MESSAGE_STEP = 0.15f;         // opacity per step of a message's fade
  static constexpr float MESSAGE_STEP_SECONDS = 0.05f;  // real time between two steps
  static constexpr float MESSAGE_HOLD_SECONDS = 2;      // real time a message stays fully shown

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateCardNotify();
  // Pays from one currency, or refuses as TryBuyForGold and TryBuyForGems say.
  struct Currency {
    int (*held)();
    void (*set)(int);
    void (Menu::*showAmount)();
    void (Menu::*showRefusal)();
    int shopSection;
  };
  bool TryBuy(int cost, const Currency& currency);
  void OpenShop(int section);
  void ShowOneMessage(Engine::CanvasGroup& shown, Engine::CanvasGroup& hidden);
  Engine::Routine ShowMessage(Engine::CanvasGroup& message);
  // The rating slider's value and whether a prize waits to be claimed.
  struct RatingProgress {
    float value;
    bool prizeWaiting;
  };
  static RatingProgress RatingProgressOf(int rating);
};

}  // namespace Valdrenn::Menu
