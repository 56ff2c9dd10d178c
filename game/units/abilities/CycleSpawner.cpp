/*
 * Each call takes one branch: count the start delay, summon, or count the cooldown.
 */
#include "game/units/abilities/CycleSpawner.h"

#include "engine/animation/ParticleEffect.h"
#include "engine/time/Time.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void CycleSpawner::Spawn() {
  if (!_canSpawn) {
    _timer += Engine::Time::deltaTime();
    if (_timer >= _startDelay) {
      _canSpawn = true;
      // A full timer lets the next call summon without a cooldown: with the defaults it jumps from
      // about 0.1 to 5.
      _timer = _cycleCooldown;
    }
  } else if (_timer >= _cycleCooldown && _currentMinionCount < _maxMinionCount) {
    Spawning();
    ++_currentMinionCount;
    _spawnEffect->Play();
    _timer = 0;
  } else {
    _timer += Engine::Time::deltaTime();
  }
}

void CycleSpawner::OnSummonerDead() { --_currentMinionCount; }

}  // namespace Valdrenn::Gameplay::Units::Abilities
