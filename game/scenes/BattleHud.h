#pragma once
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/hud/BattlePause.h"
#include "game/hud/LevelUI.h"

namespace Valdrenn::Scenes {

// The battle screen's frame on the canvas: its plates stand this far in from the screen's sides, and its rows at the
// top this far under the top: the clock and the name plates, the towers' health under the plates, and the lane
// strip under the clock (with the frame rate, when it is shown, beside it under the player's tower health).
constexpr float HUD_EDGE = 24;
constexpr float HUD_TOP_ROW = -16, HUD_TOWER_ROW = -120, HUD_STRIP_ROW = -184;

// The battle screen as laid out on the 1920x1080 canvas, and the controls the match controller needs.
struct BattleHud {
  Levels::LevelUI* ui = nullptr;
  // The card buttons of deck slots 0 to 3, then the Tower, Defense and Attack mode buttons.
  std::array<Engine::Button*, 7> buttons{};
  Engine::Button* completeButton = nullptr;  // leaves a won battle
  Engine::Button* defeatButton = nullptr;    // leaves a lost battle
  Engine::GameObject* darkScreen = nullptr;  // the tutorial's dimmer over the battle screen, hidden
  std::vector<Engine::GameObject*> helps;    // the tutorial help panels, hidden
  Levels::BattlePause* pause = nullptr;      // the pause button's and the pause panel's controller
};

// Builds the HUD canvas: clock, name plates, mana and army counters, the four card slots, the three mode buttons,
// the pause button, the tutorial's dimmer over all of them and its help panels, and the pause panel and the two
// result panels over everything (hidden). Card, cancel and mode buttons act on PlayerArmy::Instance when clicked,
// with keys 1 to 4 for the slots and T, D, A for the modes; Escape presses the shown result panel's button.
BattleHud BuildBattleHud();

}  // namespace Valdrenn::Scenes
