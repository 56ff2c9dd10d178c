#pragma once

namespace Valdrenn::Scenes {

// Builds the menu scene (build index 1): the top bar with the player, gold and gems; the battle, trophy-road,
// shop and remove-ads buttons; the shop and trophy-road popups and the chest-opening screen.
void BuildMenuScene();

}  // namespace Valdrenn::Scenes
