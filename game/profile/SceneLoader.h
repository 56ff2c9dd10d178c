#pragma once
#include <functional>

namespace Valdrenn {

// How the start-up sequence asks for the first real scene: the start-up scene wires these to the application's
// scene loader, which the profile service cannot reach itself.
struct SceneLoader {
  static constexpr int MENU_SCENE = 1;
  static constexpr int BATTLE_SCENE = 2;

  std::function<void()> LoadLevelScene;
  std::function<void()> LoadMenuScene;
};

}  // namespace Valdrenn
