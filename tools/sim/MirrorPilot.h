#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/battle/BotPlay.h"
#include "tools/sim/NewFighters.h"

namespace Valdrenn::Sim {

// The player's side of a mirror battle, played by the bot's own rules against the bot: the same hiring and mode
// routines, handicaps drawn for the same rating and a hit memory fed by hits on the side's fighters. It presses
// nothing on screen and taps no bubbles, as the bot does not. Added to the battle scene after its first frame.
class MirrorPilot final : public Engine::Behaviour {
 protected:
  void Start() override;
  void Update() override;

 private:
  std::optional<Gameplay::Towers::BotPlay> _play;
  NewFighters _newFighters;  // whose hits are to be heard from this life on
};

}  // namespace Valdrenn::Sim
