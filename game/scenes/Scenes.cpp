/*
 * Gives the scene manager a builder for each scene, to be run when that scene is loaded rather
 * than here.
 */
#include "game/scenes/Scenes.h"

#include "game/scenes/MenuScene.h"
#include "game/scenes/StartupScene.h"

namespace Valdrenn::Scenes {

void RegisterScenes(Engine::SceneManager& scenes, Services::CloudServices& cloud, BattleSceneOptions battle) {
  scenes.Register(STARTUP_SCENE, "StartUp", [&cloud] { BuildStartupScene(cloud); });
  scenes.Register(MENU_SCENE, "Menu", BuildMenuScene);
  // The options are copied into the builder, so the caller's own may go.
  scenes.Register(BATTLE_SCENE, "Battle", [battle] { BuildBattleScene(battle); });
}

}  // namespace Valdrenn::Scenes
