#pragma once

#include "engine/core/Object.h"
#include "game/units/abilities/UnitSpawner.h"

namespace Engine {
class ParticleEffect;
}

namespace Valdrenn::Gameplay::Units::Abilities {

// Summons again and again while its minions are few: `Spawn` is wired to a hook that fires once per frame (the
// brain's mode hooks) and counts the frame time. The first summoning comes on the call after `_startDelay` has
// been counted, each later one once `_cycleCooldown` has passed since the previous one and fewer than
// `_maxMinionCount` of its minions live. A summoner back from its pool goes on with the delay, timer and count its
// previous life ended with.
class CycleSpawner final : public UnitSpawner {
 public:
  // Set by the template / scene builder.
  float _cycleCooldown = 5;                         // seconds between two summonings
  Engine::Ref<Engine::ParticleEffect> _spawnEffect;  // required; played at each summoning
  int _maxMinionCount = 1;

  void Spawn() override;

  int currentMinionCount() const { return _currentMinionCount; }

 protected:
  void OnSummonerDead() override;

 private:
  bool _canSpawn = false;
  float _timer = 0;
  int _currentMinionCount = 0;
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
