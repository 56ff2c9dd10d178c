#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace Valdrenn::Gameplay {
class DamageableObject;
}

namespace Valdrenn::Gameplay::Units {
class Ai;
}

namespace Valdrenn::Gameplay::Units::Abilities {

// What a fighter does in one frame of one army mode: the template wires a brain's mode hook to `DoMyAction` of
// one behaviour. Behaviours keep no state; everything lives in the brain, the attacker and the facing.
class UnitBehaviour : public Engine::Component {
 public:
  static constexpr float FOLLOW_REACH = 1.25f;  // share of attackRadius within which a striking fighter keeps striking

  virtual void DoMyAction() = 0;
  // The enemy fighter strictly inside the aggress ellipse with the least relative distance (the first met on a
  // tie), alive, shown, enabled and between the towers; unless `onlyUnits`, the enemy tower instead when it is
  // strictly nearer.
  DamageableObject* FindTarget(bool onlyUnits) const;

 protected:
  void Awake() override;

  Engine::Vector3 position() const;
  // A target that exists, is alive, shown and enabled (not hidden in its tower, not dying), and stands between the
  // towers: a fighter at a tower's door, behind it, is left alone, so that no chase leads behind a tower.
  bool HasValidTarget() const;
  // The brain's target within the ellipse of `radius` around the fighter.
  bool TargetWithin(float radius) const;
  Engine::Vector3 targetPosition() const;
  // Faces right when the fighter stands at or left of `x`, else left.
  void FaceX(float x);
  // Faces the own side's walking direction.
  void FaceForward();
  // Strikes the target within attackRadius; once striking, keeps striking while following it at half speed within
  // 1.25 x attackRadius. False, doing nothing, when the target is beyond that reach.
  bool StrikeInReach();
  // Stops striking and walks to the target at full speed.
  void CloseIn();
  // Walks to the formation place at full speed, or stands there facing forward once within 0.1.
  void WalkToArmyPlace();

  Ai* ai = nullptr;
};

}  // namespace Valdrenn::Gameplay::Units::Abilities
