#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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
// each minion's death is reported to `OnSummonerDead`, for the whole of the minion's life (also after the
// summoner went back to its pool and came out again). The minions' pool (5 copies under the minion card's name
// and the side) is registered before the summoner's first frame.
class UnitSpawner : public Engine::Behaviour {
 public:
  static constexpr int MINION_POOL_SIZE = 5;

  // Set by the template / scene builder.
  const Card* _spawnUnit = nullptr;             // the minion card
  std::vector<Engine::Ref<Engine::Transform>> _spawnPoints;  // one minion at each, in order, per summoning
  float _startDelay = 0.1f;                      // seconds before the first summoning

  virtual void Spawn() = 0;

 protected:
  void Awake() override;
  void Start() override;
  // Once per death of one of its minions.
  virtual void OnSummonerDead() {}
  // One summoning.
  void Spawning();

 private:
  std::string _unitNamePrefix;
  Unit* _myUnit = nullptr;
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
