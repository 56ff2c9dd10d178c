#pragma once
#include <map>
#include <memory>
#include <string>

#include "tools/sim/NewFighters.h"

namespace Valdrenn::Gameplay::Towers {
class Army;
}
namespace Valdrenn::Gameplay::Units {
class Unit;
}

namespace Valdrenn::Sim {

// Watches a battle frame by frame for what must always hold, and keeps the first fault found: every fighter in
// the lists on the lane, none striking without its blows striking anything for more than a few seconds, dead fighters
// out of the lists within two frames, the pools whole, and the battle screen's figures (mana, army places, both towers'
// health) equal to the armies'.
class BattleCheck {
 public:
  // Seconds a fighter may strike (beyond the first blow's delay and one rhythm) with no blow striking anything.
  static constexpr float AIR_STRIKE_LIMIT = 3;
  static constexpr int DEAD_FRAMES_LIMIT = 2;  // frames a dead fighter may stay in its army's lists

  // Looks at the battle after a frame of `deltaTime` scaled seconds, at `battleTime` since its start.
  void Look(float deltaTime, float battleTime);
  // Empty while everything has held.
  const std::string& fault() const { return _fault; }

 private:
  void LookAtArmy(const Gameplay::Towers::Army& army, float deltaTime);
  void LookAtFighter(const Gameplay::Units::Unit& unit, float deltaTime);
  void LookAtScreen();
  void Fail(const std::string& what);

  std::map<const Gameplay::Units::Unit*, float> _strikingAir;  // seconds striking since the last blow that struck
  NewFighters _newFighters[2];                                 // per side, whose blows are heard from this life on
  std::shared_ptr<int> _life = std::make_shared<int>();        // the listeners' guard: they go with the check
  std::map<const Gameplay::Units::Unit*, int> _deadFrames;     // frames, per dead fighter still in the lists
  float _battleTime = 0;
  std::string _fault;
};

}  // namespace Valdrenn::Sim
