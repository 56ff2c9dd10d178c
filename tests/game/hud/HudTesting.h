#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/KeyBinding.h"
#include "game/app/LoadSceneManager.h"
#include "game/scenes/Scenes.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {

// The control a key presses, as the front end finds it.
inline Engine::Button& ButtonOf(const std::string& key) {
  Engine::Button* button = Engine::KeyBinding::ButtonFor(key);
  if (!button) ADD_FAILURE() << "no button for " << key;
  return *button;
}

// The bot's side without decisions: it hires nothing and its army does nothing, while its tower stays in the battle.
inline void HoldStill(Gameplay::Towers::Army& bot) {
  bot.StopAllCoroutines();
  bot.SetEnabled(false);
}

// Card slot i of the battle screen.
inline Menu::HeroCardUI& Slot(int i) {
  return *Levels::LevelUI::Instance->_heroCardUIs.at(static_cast<std::size_t>(i));
}

// A normal battle's player at level 1 holding `deck`, every card of it at level 1.
inline User PlayerWith(std::vector<int> deck, int rating = 0) {
  User user = BattleRun::Player(1, rating);
  for (int id : deck) user.cards.at(static_cast<std::size_t>(id - 1)) = {1, 1};
  user.deck = std::move(deck);
  return user;
}

// The game as a player starts it: the real scenes, a returning player past the tutorial battles waking in the menu
// and going into a battle through the scene loader.
class WholeGame : public GameRun {
 public:
  // `editBattle` runs after the battle scene's builder, before the scene wakes (an editor's change to the scene).
  explicit WholeGame(const User& user, std::function<void()> editBattle = {}) {
    Scenes::RegisterScenes(runtime.scenes(), *cloud);
    if (editBattle) {
      runtime.scenes().Register(Scenes::BATTLE_SCENE, "Battle", [editBattle] {
        Engine::World::BuildScope scope(Engine::World::Current());
        Scenes::BuildBattleScene();
        editBattle();
      });
    }
    StoreReturningPlayer(BattleRun::NORMAL_BATTLE, user);
    Boot();
    EXPECT_TRUE(StepUntilScene(Scenes::MENU_SCENE));
    LoadSceneManager::Instance->LoadLevelScene();
    EXPECT_TRUE(StepUntilScene(Scenes::BATTLE_SCENE));
    StepFrames(1);  // the battle's first frame: every Start has run
    HoldStill(Bot());
    // The loading screen fades out over the battle and keeps taps and keys from its controls until it is gone.
    for (int frame = 0; frame < 20 * 60 && !LoadSceneManager::Instance->isCompleteLoading; ++frame) StepFrames(1);
  }

  // Steps until the scene loader has swapped the scene in, for at most 20 s of real time.
  bool StepUntilScene(int scene) {
    for (int frame = 0; frame < 20 * 60 && ActiveScene() != scene; ++frame) StepFrames(1);
    return ActiveScene() == scene;
  }
  // Steps until the battle has ended (time stands still) or `seconds` of game time have passed; every half second
  // `each` runs first.
  template <class Each>
  bool PlayUntilTheEnd(double seconds, Each each) {
    for (int half = 0; half < seconds * 2; ++half) {
      each();
      runtime.StepSeconds(0.5);
      if (Engine::Time::timeScale() == 0) return true;
    }
    return false;
  }

  Levels::LevelUI& Hud() { return *Levels::LevelUI::Instance; }
  Levels::LevelManager& Match() { return *Levels::LevelManager::Instance; }
  Gameplay::Towers::PlayerArmy& Army() { return *Gameplay::Towers::PlayerArmy::Instance; }
  Gameplay::Towers::EnemyArmy& Bot() { return *Gameplay::Towers::EnemyArmy::Instance; }
};

}  // namespace Valdrenn::Testing
