#pragma once
#include "tools/sim/BattleSight.h"
#include "tools/sim/Finger.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Valdrenn::Sim {

// The player's side of a simulated battle, played as a good player would and only through what a player can press:
// the card slot buttons, the mode buttons, taps on the mana bubbles in view and swipes of the view towards a bubble
// out of it. It hires the cards that counter the bot's fighters on the field (by the game's own counter table),
// waiting for the mana of the card it wants rather than buying another; holds in Defense while it gathers an army;
// attacks with a gathered, clearly stronger army, with a full one (its mana can only replace losses), at a weak
// enemy tower, or when the clock would give the bot the battle; and withdraws into the tower (the cannon fights)
// under a much stronger attack.
// Called once before each frame.
class Autopilot {
 public:
  void Act();

 private:
  static constexpr float DECISION_INTERVAL = 0.5f;  // seconds of game time between two looks at the battle

  void LookForBubbles();
  void Hire(const BattleSight& sight);
  void ChooseMode(const BattleSight& sight);
  // The deck slot to hire next, or -1: the counter most needed against what the bot has shown, or round the deck
  // before it has shown anything.
  int CardToHire(const BattleSight& sight);
  // Presses `button` as a finger would: only when it is shown and interactable.
  static bool Press(Engine::Button* button);

  Finger _finger;
  float _nextDecision = 0;
  Worth _botShown;   // the bot's field at the last look that saw any of it
  int _nextSlot = 0;  // the slot to hire next while the bot has shown nothing
};

}  // namespace Valdrenn::Sim
