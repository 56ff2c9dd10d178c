/*
 * Stops the game's time behind the pause panel and later restores the time scale it found. Update
 * acts only when the window's focus changes, and _pausedByFocusLoss separates its own pauses from
 * the player's, so a pause the player made outlasts a focus change.
 */
#include "game/hud/BattlePause.h"

#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "game/app/AudioSystem.h"
#include "game/app/Panel.h"
#include "game/battle/LevelManager.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Levels {

void BattlePause::Start() { ShowSwitches(); }

void BattlePause::Pause() {
  // A second call while paused would store 0 as the scale to restore, and Resume would then leave
  // time stopped.
  if (_paused || LevelManager::Instance->isEnded()) return;
  _paused = true;
  _timeScaleBefore = Engine::Time::timeScale();
  Engine::Time::SetTimeScale(0);
  ShowSwitches();
  _panel->PanelOn();
}

void BattlePause::Resume() {
  if (!_paused) return;
  _paused = false;
  _pausedByFocusLoss = false;
  // A pause taken while a tutorial prompt waits gives the prompt its stopped time back.
  Engine::Time::SetTimeScale(_timeScaleBefore);
  _panel->PanelOff();
}

void BattlePause::Leave() {
  Resume();
  LevelManager::Instance->Defeat();
}

void BattlePause::ToggleSounds() {
  SaveSystem::SetIsSoundsOn(!SaveSystem::isSoundsOn());
  AudioSystem::Instance->FollowSwitches();
  ShowSwitches();
}

void BattlePause::ToggleMusic() {
  SaveSystem::SetIsMusicOn(!SaveSystem::isMusicOn());
  AudioSystem::Instance->FollowSwitches();
  ShowSwitches();
}

void BattlePause::Update() {
  const bool focused = Engine::Screen::focused();
  if (focused == _hadFocus) return;
  _hadFocus = focused;
  if (!focused && !_paused) {
    Pause();
    // Pause refuses once the battle has ended, so the flag takes what really happened.
    _pausedByFocusLoss = _paused;
  } else if (focused && _pausedByFocusLoss) {
    Resume();
  }
}

void BattlePause::ShowSwitches() {
  _soundLabel->text = SaveSystem::isSoundsOn() ? "Sounds: on" : "Sounds: off";
  _musicLabel->text = SaveSystem::isMusicOn() ? "Music: on" : "Music: off";
}

}  // namespace Valdrenn::Levels
