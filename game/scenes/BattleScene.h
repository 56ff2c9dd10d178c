#pragma once

namespace Valdrenn::Scenes {

// What a run asks of its battles beyond the game itself.
struct BattleSceneOptions {
  bool showFrameRate = false;  // the frame-rate label, a tool for whoever measures the game
};

// Builds the battle scene (build index 2): the arena, the match controller, both armies with their towers,
// cannons and spawn points, the object pools and the battle screen with its buttons wired to the player's army.
// The match controller, the player's army and the screen are made before the bot's army.
void BuildBattleScene(const BattleSceneOptions& options = {});

}  // namespace Valdrenn::Scenes
