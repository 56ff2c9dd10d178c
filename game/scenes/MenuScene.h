#pragma once

namespace Valdrenn::Scenes {

// Builds the menu scene (build index 1), the game's home screen: the top bar (player block, gold and gems,
// settings, close buttons), the four deck tiles, the battle, collection, trophy-road, shop and remove-ads buttons
// with their badges, and the popups over a dimmed menu (collection, shop, trophy road, chest opening,
// registration, settings), with the not-enough messages on top.
void BuildMenuScene();

}  // namespace Valdrenn::Scenes
