#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/MainSettings.h"
#include "game/menu/CardUI.h"
#include "game/profile/User.h"

namespace Valdrenn::Menu {

class TopBarUi;

// The controller of the menu scene, the game's home screen: the profile (name, level, trophies, experience), the
// four deck cards, gold and gems, the badges of cards ready to upgrade and of a trophy-road prize to claim. It
// opens the popups the tutorial stage asks for, starts battles, and gives the menu's popups their shared services:
// buying with gold or gems (a refusal opens the shop with a message), the button sounds, opening a chest. Every
// figure it shows follows the profile: whatever changed it, the frame of the change redraws them. When a change of
// the profile could not be saved, the menu is built again from the profile as stored.
class Menu : public Engine::Behaviour {
 public:
  static inline Menu* Instance = nullptr;

  // Set by the template / scene builder.
  Engine::Ref<Engine::GameObject> ShopPanel;  // the shop popup
  Engine::Ref<Engine::GameObject> _removeAdsButton;
  std::vector<Engine::Ref<CardUI>> _deckCardsUi;  // one tile per deck slot
  Engine::Ref<Engine::GameObject> _notifyCards;
  Engine::Ref<Engine::Text> _notifyCardsText;
  Engine::Ref<Engine::GameObject> _chestOpening;  // the chest-opening screen
  Engine::Ref<Engine::GameObject> _trophyRoadPopup;
  Engine::Ref<Engine::GameObject> _registerPopup;
  Engine::Ref<TopBarUi> topBarUi;
  Engine::Ref<Engine::Text> _gemsCount;
  Engine::Ref<Engine::Text> _goldCount;
  Engine::Ref<Engine::CanvasGroup> _notEnoughGoldMessage;
  Engine::Ref<Engine::CanvasGroup> _notEnoughGemMessage;
  Engine::AudioClip _buttonClickSound1;
  Engine::AudioClip _buttonClickSound2;  // also the refusal sound
  Engine::AudioClip _buySound;
  Engine::AudioClip _purchaseSound;
  Engine::AudioClip _dragCardSound;
  Engine::Ref<Engine::Text> _userName;
  Engine::Ref<Engine::Text> _userLevel;
  Engine::Ref<Engine::Text> _userRating;
  Engine::Ref<Engine::Text> _userExperience;
  Engine::Ref<Engine::Slider> _userRatingSlider;
  Engine::Ref<Engine::Text> _userRatingGoal;  // on that slider: what it runs towards
  Engine::Ref<Engine::Slider> _userExperienceSlider;
  Engine::Ref<Engine::GameObject> _prizeNotify;
  // The player's arena: its picture, its name and the rating of the next one.
  Engine::Ref<Engine::Image> _arenaImage;
  Engine::Ref<Engine::Text> _arenaName;
  Engine::Ref<Engine::Text> _arenaNext;
  // The free chest: its button, its picture, the time left ("3:59:12", or FREE_CHEST_READY_TEXT) and the glow that
  // shows it can be opened.
  Engine::Ref<Engine::Button> _freeChestButton;
  Engine::Ref<Engine::Image> _freeChestImage;
  Engine::Ref<Engine::Text> _freeChestTime;
  Engine::Ref<Engine::GameObject> _freeChestReady;
  // Points a new player at Cards while the first upgrade waits to be made.
  Engine::Ref<Engine::GameObject> _upgradePointer;

  // The shop's sections a refusal opens it at.
  static constexpr int GEMS_SECTION = 2;
  static constexpr int GOLD_SECTION = 3;
  // Raised with the section when a refusal opens the shop, once the shop is shown.
  Engine::Event<int> onShopSectionAsked;

  // Raised in the frame the profile changed, after the home screen has been redrawn: the popups redraw what they
  // show of it.
  Engine::Event<> onProfileChanged;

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
  // The one place a chest is opened: its contents are drawn and credited at once, as one change of the profile (or
  // as part of the purchase or claim under way), then the chest-opening screen shows it, after the one on screen.
  void OpenChest(MainSettings::ChestType chestType);
  // Opens the tables' free chest once its wait is over and starts the next wait; before that it does nothing.
  void OpenFreeChest();
  // "H:MM:SS".
  static std::string Countdown(std::int64_t seconds);

  static constexpr float MESSAGE_STEP = 0.15f;         // opacity per step of a message's fade
  static constexpr float MESSAGE_STEP_SECONDS = 0.05f;  // real time between two steps
  static constexpr float MESSAGE_HOLD_SECONDS = 2;      // real time a message stays fully shown

  static constexpr const char* PRIZE_WAITING_TEXT = "Prize to claim!";
  static constexpr const char* ROAD_DONE_TEXT = "Trophy road complete";
  static constexpr const char* LAST_ARENA_TEXT = "The highest arena";
  static constexpr const char* FREE_CHEST_READY_TEXT = "Open!";

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { UpdateFreeChest(); }
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Redraws every figure of the home screen and its top bar from the profile.
  void ShowProfile();
  void UpdateCardNotify();
  void UpdateArena();
  void UpdateFreeChest();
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
  // The rating slider's value, whether a prize waits to be claimed, and the words on the slider.
  struct RatingProgress {
    float value;
    bool prizeWaiting;
    std::string goal;
  };
  static RatingProgress RatingProgressOf(int rating);

  std::optional<User> _shownProfile;  // the profile as the figures show it
};

}  // namespace Valdrenn::Menu
