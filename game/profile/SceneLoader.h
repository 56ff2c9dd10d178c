#pragma once
#include <functional>

#include "engine/scenes/SceneManager.h"

namespace Valdrenn {

// How the start-up sequence asks for the first real scene. The application's scene loader takes these over
// when it exists; by default they load the scene directly.
struct SceneLoader {
  static constexpr int MENU_SCENE = 1;
  static constexpr int BATTLE_SCENE = 2;

  std::function<void()> LoadLevelScene = [] { Engine::SceneManager::Current().LoadSceneAsync(BATTLE_SCENE); };
  std::function<void()> LoadMenuScene = [] { Engine::SceneManager::Current().LoadSceneAsync(MENU_SCENE); };
};

}  // namespace Valdrenn
