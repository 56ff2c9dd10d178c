#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Calendar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/LoadSceneManager.h"
#include "game/menu/ChestOpening.h"
#include "game/menu/Menu.h"
#include "game/profile/SaveSystem.h"
#include "game/scenes/Scenes.h"
#include "services/ads/AdService.h"
#include "services/purchases/PurchaseService.h"
#include "tests/game/profile/ProfileTesting.h"

namespace Valdrenn::Testing {

// The game with its real scenes, entered by a returning player at the menu: manual clock, seeded generator, fresh
// data folder and cloud.
class PopupRun : public GameRun {
 public:
  PopupRun() {
    Services::Ads::AdService::Reset();
    Engine::Audio::recording().Clear();
    Scenes::RegisterScenes(runtime.scenes(), *cloud);
  }
  ~PopupRun() {
    Engine::Calendar::FollowSystemClock();
    Services::Purchases::PurchaseService::Reset();
    Services::Ads::AdService::Reset();
  }

  // A player at tutorial `stage` with `user` as the stored profile starts the game and reaches the menu;
  // `arrange` may change the game tables first.
  void EnterMenu(int stage, const User& user = User{}, const std::function<void(MainSettings&)>& arrange = {}) {
    StoreReturningPlayer(stage, user);
    Boot(0);
    if (arrange) arrange(*MainSettings::Instance);
    StepUntilMenu();
  }
  void StepUntilMenu() {
    for (int frame = 0; frame < 20 * 60; ++frame) {
      if (ActiveScene() == Scenes::MENU_SCENE && LoadSceneManager::Instance->isCompleteLoading) return;
      StepFrames(1);
    }
    ADD_FAILURE() << "the menu did not come";
  }
  void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // The active object of that name; fails the test when there is none.
  Engine::GameObject& Shown(const std::string& name) {
    Engine::GameObject* object = runtime.world().Find(name);
    if (!object) throw std::runtime_error("nothing named \"" + name + "\" is shown");
    return *object;
  }
  bool IsShown(const std::string& name) { return runtime.world().Find(name) != nullptr; }
  void Press(const std::string& name) { Shown(name).GetComponent<Engine::Button>()->Click(); }
  std::string TextOf(const std::string& name) { return Shown(name).GetComponentInChildren<Engine::Text>()->text; }

  Menu::Menu& TheMenu() { return *Menu::Menu::Instance; }
  Menu::ChestOpening& Opening() { return *TheMenu()._chestOpening->GetComponent<Menu::ChestOpening>(); }
  User& Profile() { return *Manager().userData; }
  // The profile as the database holds it.
  Engine::Json StoredProfile() {
    Settle();
    return Read(ProfilePath());
  }
};

class PopupTest : public ::testing::Test, public PopupRun {};

}  // namespace Valdrenn::Testing
