#pragma once
#include "engine/scenes/SceneManager.h"
#include "game/profile/SceneLoader.h"
#include "game/scenes/BattleScene.h"
#include "services/cloud/CloudServices.h"

namespace Valdrenn::Scenes {

// Build indices of the game's scenes.
constexpr int STARTUP_SCENE = 0;
constexpr int MENU_SCENE = SceneLoader::MENU_SCENE;
constexpr int BATTLE_SCENE = SceneLoader::BATTLE_SCENE;

// Registers the start-up, menu and battle scene builders, the battles built with `battle`. `cloud` must outlive
// every scene. The caller then loads STARTUP_SCENE, which starts the game as a player sees it.
void RegisterScenes(Engine::SceneManager& scenes, Services::CloudServices& cloud, BattleSceneOptions battle = {});

}  // namespace Valdrenn::Scenes
