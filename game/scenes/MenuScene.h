#pragma once

namespace Valdrenn::Scenes {

// Builds the menu scene (build index 1). For now a stand-in screen: the scene's name and a button to the battle;
// when it starts, game time runs and the menu track plays.
void BuildMenuScene();

}  // namespace Valdrenn::Scenes
