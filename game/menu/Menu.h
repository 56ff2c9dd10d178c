#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"
#include "game/core/MainSettings.h"

namespace Valdrenn::Menu {

class TopBarUi;

// The controller of the menu scene: gold and gems, the popups the tutorial stage asks for, the way into battle,
// and the services the menu's popups share: buying with gems or gold (a refusal opens the shop), the button
// sounds, opening a chest.
class Menu : public Engine::Behaviour {
 public:
  static inline Menu* Instance = nullptr;

  // Set by the template / scene builder.
  Engine::GameObject* ShopPanel = nullptr;  // the shop popup
  Engine::GameObject* _removeAdsButton = nullptr;
  Engine::GameObject* _chestOpening = nullptr;  // the chest-opening screen
  Engine::GameObject* _trophyRoadPopup = nullptr;
  Engine::GameObject* _registerPopup = nullptr;
  TopBarUi* topBarUi = nullptr;
  Engine::Text* _gemsCount = nullptr;
  Engine::Text* _goldCount = nullptr;
  Engine::Text* _userName = nullptr;
  Engine::Text* _userRating = nullptr;
  Engine::AudioClip _buttonClickSound1;
  Engine::AudioClip _buttonClickSound2;  // also the refusal sound
  Engine::AudioClip _purchaseSound;

  // The shop's sections a refusal opens it at.
  static constexpr int GEMS_SECTION = 2;
  static constexpr int GOLD_SECTION = 3;
  // Raised with the section when a refusal opens the shop, once the shop is shown.
  Engine::Event<int> onShopSectionAsked;

  // The chest the chest-opening screen opens, as the last OpenChest set it.
  MainSettings::ChestType currentChest = MainSettings::ChestType::Bronze;

  void CheckRegister();
  void UpdateUserInfo();
  void UpdateGoldText();
  void UpdateGemText();
  // Pays the price, or refuses (the holdings are less than it): the shop opens at its gold or gem section.
  bool TryBuyForGold(int cost);
  bool TryBuyForGems(int cost);
  void PlayButtonClickSound1();
  void PlayButtonClickSound2();
  void PlayPurchaseSound();
  void LoadLevelScene();
  void OpenChest(MainSettings::ChestType chestType);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OpenShop(int section);
};

}  // namespace Valdrenn::Menu
