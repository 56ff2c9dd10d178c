#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Transform;
}

namespace Valdrenn {
struct Card;
}

namespace Valdrenn::Gameplay::Units {
class Unit;
}

namespace Valdrenn::Gameplay::Units::Abilities {

// Summons minions of one card: each summoning places one minion at every spawn point, with the summoner's card
// level and side; the minion enters its army by itself. A hit on a minion counts as a hit on its summoner, and
// each minion's death is reported to `OnSummonerDead`. The minions' pool (5 copies under the minion card's name
// and the side) is registered before the summoner's first frame.
//
// A summoner back from its pool starts a new life: minions of its previous life still in the field no longer
// report to it (their hits are not its hits, their deaths not its count's).
class UnitSpawner : public Engine::Behaviour {
 public:
  static constexpr int MINION_POOL_SIZE = 5;

  // Set by the template / scene builder.
  const Card* _spawnUnit = nullptr;             // the minion card
  std::vector<Engine::Transform*> _spawnPoints;  // one minion at each, in order, per summoning
  float _startDelay = 0.1f;                      // seconds before the first summoning

  virtual void Spawn() = 0;

 protected:
  void Awake() override;
  void Start() override;
  // Shown with a dead owner: the fighter is coming out of its pool.
  void OnEnable() override;
  // Once per death of a minion of the current life.
  virtual void OnSummonerDead() {}
  // The summoner comes out of its pool for a new life.
  virtual void OnNewLife() {}
  // One summoning.
  void Spawning();

 private:
  std::string _unitNamePrefix;
  Unit* _myUnit = nullptr;
  std::uint64_t _life = 0;  // counts the summoner's lives; minions carry the one they were summoned in
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
