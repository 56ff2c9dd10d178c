/*
 * Runs a second BotPlay, for the player's army against the bot's: Start makes it and starts its
 * two coroutines, and Update feeds hits into its hit memory and steps that memory each frame.
 */
#include "tools/sim/MirrorPilot.h"

#include "engine/time/Time.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/profile/SaveSystem.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Sim {

void MirrorPilot::Start() {
  Gameplay::Towers::BotPlay& play =
      _play.emplace(*Gameplay::Towers::PlayerArmy::Instance, *Gameplay::Towers::EnemyArmy::Instance);
  play.DrawHandicaps(SaveSystem::Rating());
  StartCoroutine(play.SpawningUnits());
  StartCoroutine(play.ChoosingMode());
}

void MirrorPilot::Update() {
  // There is no play to feed until Start has made it.
  if (!_play) return;
  _newFighters.Look(*Gameplay::Towers::PlayerArmy::Instance, [this](Gameplay::Units::Unit& unit) {
    unit.onHit.AddListener([this] { _play->hit.Hit(); }, Guard());
  });
  _play->hit.Step(Engine::Time::deltaTime());
}

}  // namespace Valdrenn::Sim
