#pragma once
#include "engine/core/Vector.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Valdrenn::Sim {

// The player's side of a simulated battle, played by plain rules through what a player can press: the card slot
// buttons, the mode buttons and taps on the mana bubbles in view. Called once before each frame.
class Autopilot {
 public:
  void Act();

 private:
  static constexpr float DECISION_INTERVAL = 0.5f;  // seconds of game time between two looks at the battle

  void TapBubbleInView();
  void Hire();
  void ChooseMode();
  // Presses `button` as a finger would: only when it is shown and interactable.
  static bool Press(Engine::Button* button);

  float _nextDecision = 0;
  bool _touching = false;  // a tap is down and is lifted before the next frame
  Engine::Vector2 _tapAt;
  int _nextSlot = 0;       // the card slot the hiring rule goes for next
};

}  // namespace Valdrenn::Sim
