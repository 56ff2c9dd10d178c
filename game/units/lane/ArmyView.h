#pragma once
#include <array>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "game/units/lane/LaneGrid.h"

namespace Valdrenn::Gameplay {
class DamageableObject;
}  // namespace Valdrenn::Gameplay

namespace Valdrenn::Gameplay::Units {

class Unit;

// What fighters see of a side's army: its mode events, its living units by formation place, its tower and where
// it stands, and the reports a fighter makes to it. The battle's army implements it, so fighters never reach the
// battle's own types.
class ArmyView {
 public:
  static constexpr int PLACE_COUNT = LaneGrid::LIST_COUNT;  // formation places 0 to 7

  Engine::Multicast<> TowerModeEvent;    // raised every frame in Tower mode
  Engine::Multicast<> DefenseModeEvent;  // raised every frame in Defense mode
  Engine::Multicast<> AttackModeEvent;   // raised every frame in Attack mode

  // The living units, list k holding armyPlace k; whoever changes the lists invalidates the grid.
  LaneGrid::Lists Units;
  LaneGrid grid{Units};  // where the units stand along the lane, for target searches and hit tests
  DamageableObject* tower = nullptr;  // the side's tower, set in the army's creation step

  // Where the army, and so its tower, stands.
  virtual Engine::Transform& transform() const = 0;
  // Enters a unit into its place list and the formation (hired units, and minions by themselves).
  virtual void AddUnitToArmy(Unit* unit) = 0;
  // A unit's death routine reports here one frame after its death; a unit not in its list is ignored.
  virtual void OnUnitDead(Unit* unit) = 0;
  virtual void AddMana(int mana) = 0;

 protected:
  ~ArmyView() = default;
};

}  // namespace Valdrenn::Gameplay::Units
