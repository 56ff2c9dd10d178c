#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/time/Calendar.h"
#include "engine/ui/Button.h"
#include "game/app/LoadSceneManager.h"
#include "game/menu/Heroes_PopupUI.h"
#include "game/menu/Menu.h"
#include "game/menu/TopBarUi.h"
#include "game/scenes/Scenes.h"
#include "tests/game/profile/ProfileTesting.h"

namespace Valdrenn::Testing {

// The game's own scenes with a returning player in the menu at a tutorial stage, after the menu's first frame.
class MenuRun : public GameRun {
 public:
  static constexpr int FINISHED = static_cast<int>(SaveSystem::TutorialStage::Finish);

  // A player past the tutorial with a name, cards 1 to 4 in the deck.
  static User Player() {
    User user;
    user.name = "Ravel";
    return user;
  }

  explicit MenuRun(const User& user = Player(), int stage = FINISHED) {
    Scenes::RegisterScenes(runtime.scenes(), *cloud);
    StoreReturningPlayer(stage, user);
    Boot();
    EXPECT_TRUE(StepUntilScene(Scenes::MENU_SCENE));
    // The loading screen has faded out and no longer takes the pointer.
    for (int frame = 0; frame < 20 * 60 && !LoadSceneManager::Instance->isCompleteLoading; ++frame) StepFrames(1);
    EXPECT_TRUE(LoadSceneManager::Instance->isCompleteLoading);
    Engine::Audio::recording().Clear();
  }

  ~MenuRun() { Engine::Calendar::FollowSystemClock(); }

  // Steps until the scene loader has swapped the scene in, for at most 20 s of real time.
  bool StepUntilScene(int scene) {
    for (int frame = 0; frame < 20 * 60 && ActiveScene() != scene; ++frame) StepFrames(1);
    return ActiveScene() == scene;
  }

  Menu::Menu& Home() { return *Menu::Menu::Instance; }
  Menu::TopBarUi& TopBar() { return *Home().topBarUi; }
  // The active button on the object of that name (the topmost of several), as a player presses it.
  static Engine::Button& ButtonNamed(const std::string& name) {
    for (Engine::Button* button : Engine::World::Current().FindObjectsOfType<Engine::Button>()) {
      if (button->gameObject().name() == name && button->IsInteractable()) return *button;
    }
    ADD_FAILURE() << "no button " << name;
    throw std::runtime_error("no button " + name);
  }
  // Opens the collection from the home screen, as a player does.
  Menu::Heroes_PopupUI& OpenCollection() {
    ButtonNamed("Collection").Click();
    StepFrames(1);
    return *Menu::Heroes_PopupUI::Instance;
  }
};

}  // namespace Valdrenn::Testing
