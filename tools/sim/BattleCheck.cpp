/*
 * Watches a simulated battle for broken rules and keeps a description of the first one found. Each
 * Look goes over both armies' fighters, then the object pools, then the numbers on the screen. Two
 * tables keyed by fighter carry state between looks: how many looks a dead one has stayed listed,
 * and how long one has been striking without a hit. Once a fault is recorded, further looks return
 * at once.
 */
#include "tools/sim/BattleCheck.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/LevelManager.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/hud/LevelUI.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/lane/ObjectPooler.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Sim {

namespace {

constexpr float EDGE_SLACK = 1e-3f;  // world units a body may stand over the lane's edge (float rounding)

std::string Where(const Gameplay::Units::Unit& unit) {
  const Engine::Vector3 at = unit.transform().position();
  char text[64];
  std::snprintf(text, sizeof text, " at (%.2f, %.2f)", static_cast<double>(at.x), static_cast<double>(at.y));
  return unit.gameObject().name() + text;
}

}  // namespace

void BattleCheck::Look(float deltaTime, float battleTime) {
  if (!_fault.empty()) return;
  // Stored before any check runs, because Fail stamps its message with it.
  _battleTime = battleTime;
  const Gameplay::Towers::Army* armies[] = {Gameplay::Towers::PlayerArmy::Instance,
                                            Gameplay::Towers::EnemyArmy::Instance};
  for (int side = 0; side < 2; ++side) {
    _newFighters[side].Look(*armies[side], [this](Gameplay::Units::Unit& unit) {
      // The table is keyed by address, so time left under this address must not count against the
      // fighter. Each attack that lands on the event clears it again. The listener holds this
      // object and the fighter by address and is registered with a guard on _life.
      _strikingAir.erase(&unit);
      unit.ai->attacker()->onAttack.AddListener(
          [this, &unit](Gameplay::DamageableObject*) { _strikingAir.erase(&unit); },
          Engine::ListenerGuard(_life));
    });
    LookAtArmy(*armies[side], deltaTime);
  }
  if (const std::string pools = Gameplay::ObjectPooler::Instance->Fault(); !pools.empty()) Fail(pools);
  LookAtScreen();
}

void BattleCheck::LookAtArmy(const Gameplay::Towers::Army& army, float deltaTime) {
  for (const auto& place : army.Units) {
    for (const Gameplay::Units::Unit* unit : place) LookAtFighter(*unit, deltaTime);
  }
}

void BattleCheck::LookAtFighter(const Gameplay::Units::Unit& unit, float deltaTime) {
  if (!unit.IsAlive()) {
    // The count is raised before the comparison, so with a limit of 3 the fourth look in a row
    // that finds the fighter dead is the fault.
    if (++_deadFrames[&unit] > DEAD_FRAMES_LIMIT) Fail("dead " + Where(unit) + " is still in its army's lists");
    return;
  }
  // A fighter seen alive starts from zero if it dies later.
  _deadFrames.erase(&unit);
  if (!unit.gameObject().activeInHierarchy()) {  // inside its tower
    _strikingAir.erase(&unit);
    return;
  }
  const Levels::LevelManager::Lane& lane = Levels::LevelManager::Instance->lane;
  const Engine::Vector3 at = unit.transform().position();
  // The lane reaches equally far behind both towers: a length of 30 with 2 beyond allows x from -2
  // to 32, plus the slack.
  const float arenaEnd = Levels::LevelManager::Instance->ArenaLength() + lane.beyondTowers;
  if (at.y < lane.bottom - EDGE_SLACK || at.y > lane.top + EDGE_SLACK || at.x < -lane.beyondTowers - EDGE_SLACK ||
      at.x > arenaEnd + EDGE_SLACK) {
    Fail(Where(unit) + " is off the lane");
  }
  const Gameplay::Units::Attacker& attacker = *unit.ai->attacker();
  // Leaving the attack resets the time, so separate short attacks do not add up to a fault.
  if (!attacker.isAttacking) {
    _strikingAir.erase(&unit);
    return;
  }
  // A stun pauses the time without clearing it, so what was counted before still holds afterwards.
  if (unit.ai->isStunning()) return;
  // The fighter's own first delay and hit interval are added to the allowance, so a slow striker
  // is not reported merely for its pace.
  const float limit = AIR_STRIKE_LIMIT + attacker.firstAttackDelay + attacker.hitSpeed;
  // A fighter without an entry starts at zero through operator[], and this frame is added before
  // the comparison.
  if ((_strikingAir[&unit] += deltaTime) > limit) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", static_cast<double>(limit));
    Fail(Where(unit) + " has been striking for " + seconds + " without striking anything");
  }
}

void BattleCheck::LookAtScreen() {
  const Gameplay::Towers::PlayerArmy& player = *Gameplay::Towers::PlayerArmy::Instance;
  const Levels::LevelUI& hud = *Levels::LevelUI::Instance;
  // Compares the displayed text itself, so any difference in formatting is a fault as well as a
  // wrong number.
  if (hud._manaText->text != std::to_string(player.ManaCount())) {
    Fail("the screen shows mana " + hud._manaText->text + ", the army has " + std::to_string(player.ManaCount()));
  }
  const std::string places = std::to_string(player.CurrentUnitCount()) + "/" + std::to_string(player.maxUnitCount);
  if (hud._armyCountText->text != places) {
    Fail("the screen shows places " + hud._armyCountText->text + ", the army has " + places);
  }
}

void BattleCheck::Fail(const std::string& what) {
  // Several checks in one look may fail; the earliest is kept and later ones cannot overwrite it.
  if (!_fault.empty()) return;
  char when[32];
  std::snprintf(when, sizeof when, "at %.2f s: ", static_cast<double>(_battleTime));
  _fault = when + what;
}

}  // namespace Valdrenn::Sim
