#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Valdrenn {
class Panel;
}  // namespace Valdrenn

namespace Valdrenn::Levels {

// The pause of a battle. The pause button (or Escape) stops the game's time and shows the pause panel, whose
// buttons resume, switch the sounds and the music, or leave the battle as a defeat. When the window loses the
// focus the battle pauses (the audio system silences the game meanwhile); when the focus comes back a pause the
// focus loss made ends by itself. Nothing pauses once the battle has ended.
class BattlePause final : public Engine::Behaviour {
 public:
  // Set by the scene builder.
  Panel* _panel = nullptr;
  Engine::Text* _soundLabel = nullptr;
  Engine::Text* _musicLabel = nullptr;

  void Pause();
  void Resume();
  void ToggleSounds();
  void ToggleMusic();
  // Resumes and ends the battle as lost.
  void Leave();

  bool isPaused() const { return _paused; }

 protected:
  void Start() override;
  // Runs while time stands still too.
  void Update() override;

 private:
  void ShowSwitches();

  bool _paused = false;
  bool _pausedByFocusLoss = false;
  bool _hadFocus = true;
  float _timeScaleBefore = 1;
};

}  // namespace Valdrenn::Levels
