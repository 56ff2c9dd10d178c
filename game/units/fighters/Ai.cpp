/*
 * Gates the army's mode events behind the stun flag and answers range questions about the opposing
 * army. `Awake` fetches the sibling components that the target and stun methods then use without a
 * check, so it has to run first. The area queries share one ellipse: the army's grid offers
 * candidates by x alone, then each is tested exactly. Since the grid's walk need not follow list
 * order, ranks settle ties and order the blows.
 */
#include "game/units/fighters/Ai.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/Mover.h"
#include "game/units/fighters/Sides.h"
#include "game/units/fighters/Unit.h"
#include "game/units/fighters/UnitAnimator.h"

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
  if (isActiveAndEnabled() && !_isStunning) hook.Invoke();
}

void Ai::OnTowerMode() { Relay(onTowerMode); }
void Ai::OnDefenseMode() { Relay(onDefenseMode); }
void Ai::OnAttackMode() { Relay(onAttackMode); }

// The attacker keeps its own copy because `Attacker::Attack` tests that one before it strikes;
// setting only the brain's would leave blows without a target.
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

void Ai::ClearStun() {
  _isStunning = false;
  _animator->UnpauseAnimation();
}

// Gives a squared measure, so no root is needed and the sign of `distance` drops out. With a
// distance of 3.3 the vertical half-axis is 2, so a point 2 straight above measures 0 + 1 = 1, on
// the boundary.
float Ai::GetRelativeDistance(Engine::Vector2 origin, Engine::Vector2 target, float distance) {
  const float dx = (origin.x - target.x) / distance;
  const float dy = (origin.y - target.y) / (distance / VERTICAL_RANGE_DIVISOR);
  return dx * dx + dy * dy;
}

bool Ai::IsGoodDistance(Engine::Vector2 origin, Engine::Vector2 target, float distance) {
  return GetRelativeDistance(origin, target, distance) <= 1;
}

Engine::Vector3 Ai::GetScaleLookAt(Engine::Vector3 position, Engine::Vector3 target) {
  return {position.x <= target.x ? 1.0f : -1.0f, 1, 1};
}

Ai::Nearest Ai::NearestUnit(ArmyView& army, Engine::Vector2 origin, float radius, bool (*usable)(const Unit&)) {
  Nearest best;
  std::size_t bestRank = 0;
  // The walk goes outward in x and stops once no farther cell can win: with radius 4, a gap of 2
  // gives 0.25, which ends it if the best is below 0.25. The test is strict, so a unit at an equal
  // distance but of a lower rank is still visited.
  army.grid.ForEachOutward(
      origin.x,
      [&](Unit* unit, std::size_t rank) {
        const float distance = GetRelativeDistance(origin, unit->transform().position().xy(), radius);
        // `best.distance` starts at 1, so a unit exactly on the boundary is not nearer. The tie
        // branch asks for `best.unit` so that such a unit cannot slip in by equalling that
        // starting value.
        const bool nearer = distance < best.distance || (best.unit && distance == best.distance && rank < bestRank);
        // `usable` is asked last, so it runs only for units that would win; a refused unit leaves
        // `best` untouched.
        if (nearer && usable(*unit)) {
          best = {unit, distance};
          bestRank = rank;
        }
      },
      // A unit of a cell `gap` away in x is at least (gap / radius)^2 away by the ellipse's measure.
      [&](float gap) { return (gap / radius) * (gap / radius) > best.distance; });
  return best;
}

void Ai::InteractInRadius(int isEnemyCoefficient, Engine::Vector2 myPosition, float interactRadius,
                          const std::function<void(DamageableObject*)>& interact, bool onlyFirstTarget) {
  ArmyView* army = OpposingArmy(isEnemyCoefficient).Get();
  if (!army) return;
  // A blow may kill a hidden unit, which leaves its list at once, or bring out a minion: walk, in list order, the
  // units that were inside when the blow fell.
  std::vector<std::pair<std::size_t, Unit*>> inside;
  // The ellipse test squares the sign of the radius away, but a negative reach would turn the x
  // interval inside out.
  const float reach = std::abs(interactRadius);
  army->grid.ForEachNear(myPosition.x - reach, myPosition.x + reach, [&](Unit* unit, std::size_t rank) {
    if (IsGoodDistance(myPosition, unit->transform().position().xy(), interactRadius)) inside.emplace_back(rank, unit);
  });
  // Pairs compare by rank first, which brings the units into list order.
  std::sort(inside.begin(), inside.end());
  for (const auto& [rank, unit] : inside) {
    // Checked here and not while collecting, because an earlier `interact` in this loop may have
    // killed the unit.
    if (!unit->IsAlive()) continue;
    if (interact) interact(unit);
    // Leaves the whole method, so the tower is not struck after a unit was.
    if (onlyFirstTarget) return;
  }
  // The tower is measured with its own fixed radius, whatever `interactRadius` is.
  if (interact && IsGoodDistance(myPosition, army->transform().position().xy(), TOWER_INTERACT_RADIUS)) {
    interact(army->tower);
  }
}

// For a way from (0, 0) to (4, 0), a target at (3, 0) and radius 1, start is (-3, 0) and way (4,
// 0), so c = 8, a = 16, b = -24 and the discriminant is 64. The share is (24 - 8) / 32 = 0.5: at x
// = 2 the point is exactly 1 away.
std::optional<float> Ai::EntryShare(Engine::Vector2 from, Engine::Vector2 to, Engine::Vector2 target, float radius) {
  // In units of the ellipse's half-axes the ellipse is the unit circle: solve |start + share x way| = 1.
  const float vertical = radius / VERTICAL_RANGE_DIVISOR;
  const Engine::Vector2 start{(from.x - target.x) / radius, (from.y - target.y) / vertical};
  const Engine::Vector2 way{(to.x - from.x) / radius, (to.y - from.y) / vertical};
  const float c = start.x * start.x + start.y * start.y - 1;
  // Already inside or on the boundary counts as touching at once, even for a point that stands
  // still, so this comes before the test on `a`.
  if (c <= 0) return 0.0f;
  const float a = way.x * way.x + way.y * way.y;
  const float b = 2 * (start.x * way.x + start.y * way.y);
  const float discriminant = b * b - 4 * a * c;
  if (a <= 0 || b >= 0 || discriminant < 0) return std::nullopt;  // standing still, moving away, or passing by
  // The smaller root is where the way enters the ellipse, the larger where it leaves. With c above
  // 0 and b below 0 both are positive, so only the upper end needs a check.
  const float share = (-b - std::sqrt(discriminant)) / (2 * a);
  if (share > 1) return std::nullopt;
  return share;
}

std::optional<Ai::Contact> Ai::FirstContactAlong(int isEnemyCoefficient, Engine::Vector2 from, Engine::Vector2 to,
                                                 float radius) {
  ArmyView* army = OpposingArmy(isEnemyCoefficient).Get();
  if (!army) return std::nullopt;
  std::optional<Contact> first;
  std::size_t firstRank = 0;
  const float reach = std::abs(radius);
  // The way may run left or right, hence min and max; the reach on both sides takes in units
  // beside either end.
  army->grid.ForEachNear(std::min(from.x, to.x) - reach, std::max(from.x, to.x) + reach, [&](Unit* unit, std::size_t rank) {
    if (!unit->IsAlive()) return;
    const std::optional<float> share = EntryShare(from, to, unit->transform().position().xy(), radius);
    if (share && (!first || *share < first->share || (*share == first->share && rank < firstRank))) {
      first = Contact{unit, *share};
      firstRank = rank;
    }
  });
  const std::optional<float> towerShare = EntryShare(from, to, army->transform().position().xy(), TOWER_INTERACT_RADIUS);
  if (towerShare && (!first || *towerShare < first->share)) first = Contact{army->tower, *towerShare};
  return first;
}

}  // namespace Valdrenn::Gameplay::Units
