#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/lane/ObjectPooler.h"
#include "game/units/fighters/Unit.h"
#include "game/units/fighters/UnitAnimator.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {

// A battle in which fighters of chosen cards are placed by hand in the middle of the lane, out of reach of both
// towers. The battle is not stepped unless a test says so, so a fighter acts only when the test makes it act.
class FighterRun : public BattleRun {
 public:
  static constexpr int SPEARMAN = 1;     // point attacker, SmallHead, defends in place, attacks along the lane
  static constexpr int STONE_GOLEM = 5;  // area attacker around (0.6, 0), BigHead, no stun effect
  static constexpr int SIEGE_RAM = 8;    // BigCenter
  static constexpr float LANE_MIDDLE = 10;

  using SideArmy = Gameplay::Towers::Army;
  using Unit = Gameplay::Units::Unit;

  // A fighter of card `cardId` out of its pool at `position`, without side, statistics or army: it takes no
  // decisions and is nobody's target.
  static Unit& Take(int cardId, Engine::Vector3 position) {
    const Engine::TemplatePtr& recipe = CardOf(cardId).associatedTemplate;
    return *Gameplay::ObjectPooler::Instance->SpawnFromPool(recipe->name, position, 0, recipe)
                .GetComponent<Unit>();
  }
  // The same fighter with its level-1 statistics, entered into `army`'s lists as a hired one would be.
  static Unit& Enlist(SideArmy& army, int cardId, Engine::Vector3 position) {
    Unit& unit = Take(cardId, position);
    const int side = &army == static_cast<SideArmy*>(Gameplay::Towers::PlayerArmy::Instance) ? 1 : -1;
    unit.SetUnitStats(1, side, CardOf(cardId).stats, false);
    army.AddUnitToArmy(&unit);
    return unit;
  }

  static Engine::Animator& AnimatorOf(Unit& unit) { return *unit.GetComponent<Engine::Animator>(); }
  static Gameplay::Units::Attacker& AttackerOf(Unit& unit) { return *unit.ai->attacker(); }

  // Whether the battle still holds `unit` in any of its army's lists.
  static bool Listed(const SideArmy& army, const Unit& unit) {
    for (const std::vector<Unit*>& list : army.Units) {
      if (std::ranges::find(list, &unit) != list.end()) return true;
    }
    return false;
  }
};

// Notes the moments at which a fighter's animation enters its attack state (also when the state restarts).
class AttackStarts {
 public:
  explicit AttackStarts(Engine::Animator& animator) : _animator(animator) {}
  // After each frame.
  void Look() {
    const bool attacking = _animator.currentState() == static_cast<int>(Gameplay::Units::UnitAnimator::State::Attack);
    if (attacking && (!_wasAttacking || _animator.clipTime() < _lastClipTime)) times.push_back(Engine::Time::time());
    _wasAttacking = attacking;
    _lastClipTime = _animator.clipTime();
  }
  std::vector<float> times;

 private:
  Engine::Animator& _animator;
  bool _wasAttacking = false;
  float _lastClipTime = 0;
};

}  // namespace Valdrenn::Testing
