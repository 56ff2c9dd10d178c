#pragma once
#include <optional>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace Valdrenn::Gameplay {
class DamageableObject;
}

namespace Valdrenn::Gameplay::Units {

class ArmyView;
class Attacker;
class Mover;
class Unit;
class UnitAnimator;

// A fighter's brain (and, through `TowerCannon`, the cannon's): its side, target, the two points it walks to,
// its radii and a stun flag. Its army raises the event of its mode every frame; the brain passes it on to the
// hook of that mode unless it is hidden, switched off or stunned, and the template wires each hook to a mode
// behaviour. It also holds the game's range rule: distances in an ellipse whose vertical half-axis is the
// horizontal one divided by 1.65.
class Ai : public Engine::Behaviour {
 public:
  static constexpr float VERTICAL_RANGE_DIVISOR = 1.65f;
  static constexpr float REACH_DISTANCE = 0.1f;         // arrival at a point, straight distance
  static constexpr float TOWER_INTERACT_RADIUS = 0.15f;  // how near an area query must come to the tower

  Engine::Event<> onAttackMode;
  Engine::Event<> onDefenseMode;
  Engine::Event<> onTowerMode;

  Mover* mover() const { return _mover; }
  Attacker* attacker() const { return _attacker; }
  UnitAnimator* animator() const { return _animator; }

  Engine::Ref<DamageableObject> target;  // or none
  Engine::Vector3 armyPoint;           // the place in the formation, set by the army outside Tower mode
  Engine::Vector3 spawnPoint;          // the door of the own tower, set by the army entering Tower mode
  int isEnemyCoefficient = 1;          // +1 the player's side (faces and walks toward +x), -1 the bot's

  // Set by the template / scene builder.
  float aggressRadius = 4;  // world units, 1 to 15: how far the fighter notices enemies
  float attackRadius = 1;   // world units, 0.5 to 12: how far it strikes
  bool _isFlying = false;

  bool IsFlying() const { return _isFlying; }
  // Within 0.1 of `destination` in x and y, straight distance.
  bool isReachDestination(Engine::Vector2 destination) const;
  void StopAttacking();
  // The army's mode events: each fires its hook while the brain is shown, enabled and not stunned.
  void OnTowerMode();
  void OnDefenseMode();
  void OnAttackMode();
  // The brain's and the attacker's target together.
  void SetTarget(DamageableObject* newTarget);
  // Freezes the fighter for `time` seconds of game time; the first of overlapping stuns to end frees it.
  Engine::Routine Stunning(float time);
  bool isStunning() const { return _isStunning; }
  // A fighter back from its pool starts unstunned, whatever stun its previous life was cut off in.
  void ClearStun();

  // Whether `target` lies in the ellipse of horizontal radius `distance` around `origin` (boundary inside).
  static bool IsGoodDistance(Engine::Vector2 origin, Engine::Vector2 target, float distance);
  // The ellipse's measure of `target` seen from `origin`: 1 on the boundary, smaller inside.
  static float GetRelativeDistance(Engine::Vector2 origin, Engine::Vector2 target, float distance);
  // The local scale that faces from `position` toward `target`: right when `target` is not to the left.
  static Engine::Vector3 GetScaleLookAt(Engine::Vector3 position, Engine::Vector3 target);
  // The unit of `army` strictly inside the ellipse of `radius` around `origin` with the least relative distance, the
  // first in list order on a tie, among those `usable` takes; without one, none at distance 1.
  struct Nearest {
    Unit* unit = nullptr;
    float distance = 1;
  };
  static Nearest NearestUnit(ArmyView& army, Engine::Vector2 origin, float radius, bool (*usable)(const Unit&));
  // Calls `interact` for every living unit of the side opposite to `isEnemyCoefficient` inside the ellipse of
  // `interactRadius` around `myPosition` (lists 0 to 7 in order; hidden units count), stopping after the first
  // when `onlyFirstTarget`; then for that side's tower when the point lies within 0.15 of it.
  static void InteractInRadius(int isEnemyCoefficient, Engine::Vector2 myPosition, float interactRadius,
                               const std::function<void(DamageableObject*)>& interact, bool onlyFirstTarget);
  // The swept form of the contact test: the first living enemy (or the enemy tower, by its radius of 0.15) that a
  // point moving from `from` to `to` touches with the ellipse of `radius`, and the share of the way (0 to 1) at
  // which it touches; the nearest along the way wins, a unit before the tower at the same share. Nothing when
  // the way touches nobody.
  struct Contact {
    DamageableObject* target = nullptr;
    float share = 0;
  };
  static std::optional<Contact> FirstContactAlong(int isEnemyCoefficient, Engine::Vector2 from, Engine::Vector2 to,
                                                  float radius);
  // The share of the way from `from` to `to` at which `target` first lies in the ellipse of `radius` around the
  // moving point, or nothing when it never does.
  static std::optional<float> EntryShare(Engine::Vector2 from, Engine::Vector2 to, Engine::Vector2 target,
                                         float radius);

 protected:
  void Awake() override;

 private:
  // Fires `hook` unless the brain is hidden, switched off or stunned.
  void Relay(const Engine::Event<>& hook) const;

  Mover* _mover = nullptr;
  Attacker* _attacker = nullptr;
  UnitAnimator* _animator = nullptr;
  bool _isStunning = false;
};

}  // namespace Valdrenn::Gameplay::Units
