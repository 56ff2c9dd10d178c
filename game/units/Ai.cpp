/*
 * Gives a fighter's brain its events, its target, its stun and the geometry of reach. Range is an
 * ellipse, not a circle: GetRelativeDistance scales both axes so that 1 is the edge, and the
 * searches and the sweep build on the same shape. The grid narrows candidates by x alone, so exact
 * distances are worked out afterwards. Awake must have run before a target is set or a stun
 * begins, because the attacker and animator are used unchecked.
 */
#include "game/units/Ai.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/units/Attacker.h"
#include "game/units/Mover.h"
#include "game/units/Sides.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units {

void Ai::Awake() {
  _mover = GetComponent<Mover>();
  _attacker = GetComponent<Attacker>();
  _animator = GetComponent<UnitAnimator>();
}

bool Ai::isReachDestination(Engine::Vector2 destination) const {
  // Squared, so that a point exactly 0.1 away counts as reached.
  return (transform().position().xy() - destination).sqrMagnitude() <= REACH_DISTANCE * REACH_DISTANCE;
}

void Ai::StopAttacking() { _attacker->isAttacking = false; }

void Ai::Relay(const Engine::Event<>& hook) const {
  // The one gate for all three modes: a stunned or disabled brain raises none of them.
  if (isActiveAndEnabled() && !_isStunning) hook.Invoke();
}

void Ai::OnTowerMode() { Relay(onTowerMode); }
void Ai::OnDefenseMode() { Relay(onDefenseMode); }
void Ai::OnAttackMode() { Relay(onAttackMode); }

// The brain and the attacker each hold the target, so both are set together; writing one alone
// would leave the attacker on the old target.
void Ai::SetTarget(DamageableObject* newTarget) {
  target = newTarget;
  _attacker->Target = newTarget;
}

Engine::Routine Ai::Stunning(float time) {
  _isStunning = true;
  _animator->PauseAnimation();
  co_await Engine::WaitForSeconds(time);
  _animator->UnpauseAnimation();
  _isStunning = false;
}

// Does by hand what Stunning does after its wait, for a routine that is cut short. It does not
// stop a routine still running.
void Ai::ClearStun() {
  _isStunning = false;
  _animator->UnpauseAnimation();
}

// The result is squared: at distance 2, a target 1 unit to the side gives 0.25, one 2 units away
// gives 1 and one 3 units away 2.25.
float Ai::GetRelativeDistance(Engine::Vector2 origin, Engine::Vector2 target, float distance) {
  const float dx = (origin.x - target.x) / distance;
  const float dy = (origin.y - target.y) / (distance / VERTICAL_RANGE_DIVISOR);
  return dx * dx + dy * dy;
}

bool Ai::IsGoodDistance(Engine::Vector2 origin, Engine::Vector2 target, float distance) {
  return GetRelativeDistance(origin, target, distance) <= 1;
}

// Equal x counts as looking right, so the scale is not 0.
Engine::Vector3 Ai::GetScaleLookAt(Engine::Vector3 position, Engine::Vector3 target) {
  return {position.x <= target.x ? 1.0f : -1.0f, 1, 1};
}

Ai::Nearest Ai::NearestUnit(ArmyView& army, Engine::Vector2 origin, float radius, bool (*usable)(const Unit&)) {
  Nearest best;
  // The sign of the radius vanishes in the squares but would turn the grid's span inside out.
  const float reach = std::abs(radius);
  army.grid.ForEachNear(origin.x - reach, origin.x + reach, [&](Unit* unit) {
    const float distance = GetRelativeDistance(origin, unit->transform().position().xy(), radius);
    // `usable` is asked only about a unit nearer than the best so far; of two equally near, the
    // first visited stays.
    if (distance < best.distance && usable(*unit)) best = {unit, distance};
  });
  return best;
}

void Ai::InteractInRadius(int isEnemyCoefficient, Engine::Vector2 myPosition, float interactRadius,
                          const std::function<void(DamageableObject*)>& interact, bool onlyFirstTarget) {
  ArmyView* army = OpposingArmy(isEnemyCoefficient).Get();
  if (!army) return;
  // A blow may kill a hidden unit, which leaves its list at once, or bring out a minion: walk the units that were
  // near when the blow fell.
  std::vector<Unit*> near;
  const float reach = std::abs(interactRadius);
  army->grid.ForEachNear(myPosition.x - reach, myPosition.x + reach, [&near](Unit* unit) { near.push_back(unit); });
  for (Unit* unit : near) {
    if (!unit->IsAlive() || !IsGoodDistance(myPosition, unit->transform().position().xy(), interactRadius)) continue;
    if (interact) interact(unit);
    // The first in the grid's order, not the nearest; returning here also spares the tower.
    if (onlyFirstTarget) return;
  }
  if (interact && IsGoodDistance(myPosition, army->transform().position().xy(), TOWER_INTERACT_RADIUS)) {
    interact(army->tower);
  }
}

std::optional<float> Ai::EntryShare(Engine::Vector2 from, Engine::Vector2 to, Engine::Vector2 target, float radius) {
  // In units of the ellipse's half-axes the ellipse is the unit circle: solve |start + share x way| = 1.
  const float vertical = radius / VERTICAL_RANGE_DIVISOR;
  const Engine::Vector2 start{(from.x - target.x) / radius, (from.y - target.y) / vertical};
  const Engine::Vector2 way{(to.x - from.x) / radius, (to.y - from.y) / vertical};
  const float c = start.x * start.x + start.y * start.y - 1;
  // Already inside or on the edge: contact at the very start, whichever way the step leads.
  if (c <= 0) return 0.0f;
  const float a = way.x * way.x + way.y * way.y;
  const float b = 2 * (start.x * way.x + start.y * way.y);
  const float discriminant = b * b - 4 * a * c;
  if (a <= 0 || b >= 0 || discriminant < 0) return std::nullopt;  // standing still, moving away, or passing by
  // The smaller root is where the path enters. From (-3, 0) to (1, 0) with radius 1 around the
  // origin: a = 16, b = -24, c = 8, so the share is (24 - 8) / 32 = 0.5, at x = -1.
  const float share = (-b - std::sqrt(discriminant)) / (2 * a);
  if (share > 1) return std::nullopt;
  return share;
}

std::optional<Ai::Contact> Ai::FirstContactAlong(int isEnemyCoefficient, Engine::Vector2 from, Engine::Vector2 to,
                                                 float radius) {
  ArmyView* army = OpposingArmy(isEnemyCoefficient).Get();
  if (!army) return std::nullopt;
  std::optional<Contact> first;
  const auto consider = [&](DamageableObject* touched, Engine::Vector2 at, float targetRadius) {
    const std::optional<float> share = EntryShare(from, to, at, targetRadius);
    // The smallest share wins; on a tie the earlier one stays, so a unit goes before the tower.
    if (share && (!first || *share < first->share)) first = Contact{touched, *share};
  };
  const float reach = std::abs(radius);
  // The span covers the whole step in either direction, so a fast mover cannot jump over a unit
  // between two positions.
  army->grid.ForEachNear(std::min(from.x, to.x) - reach, std::max(from.x, to.x) + reach, [&](Unit* unit) {
    if (unit->IsAlive()) consider(unit, unit->transform().position().xy(), radius);
  });
  consider(army->tower, army->transform().position().xy(), TOWER_INTERACT_RADIUS);
  return first;
}

}  // namespace Valdrenn::Gameplay::Units
