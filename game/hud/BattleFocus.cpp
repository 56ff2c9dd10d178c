#include "game/hud/BattleFocus.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Levels {

namespace {

using Gameplay::Towers::Army;
using Gameplay::Towers::EnemyArmy;
using Gameplay::Towers::PlayerArmy;

float TowerX(const Army& army) { return army.transform().position().x; }

// The x of the army's fighter farthest from its own tower, among the living ones out of the tower.
std::optional<float> Front(const Army& army, float forward) {
  std::optional<float> front;
  for (const auto& place : army.Units) {
    for (const Gameplay::Units::Unit* unit : place) {
      if (!unit->IsAlive() || !unit->gameObject().activeInHierarchy()) continue;
      const float x = unit->transform().position().x;
      if (!front || x * forward > *front * forward) front = x;
    }
  }
  return front;
}

float HalfLane(const Army& own, const Army& enemy) { return std::abs(TowerX(enemy) - TowerX(own)) / 2; }

// How deep a front at `x` stands in the enemy's half of the lane; below 0 in its own half.
float Depth(float x, const Army& own, const Army& enemy) { return std::abs(x - TowerX(own)) - HalfLane(own, enemy); }

// How strongly a front at `x` draws the eye: its depth, plus half the lane for all of the health the tower ahead
// of it has lost.
float Claim(float x, const Army& own, const Army& enemy) {
  const int full = enemy.tower->MaxHealth();
  const float lost = full > 0 ? 1 - static_cast<float>(enemy.tower->CurrentHealth()) / static_cast<float>(full) : 0;
  return Depth(x, own, enemy) + lost * HalfLane(own, enemy);
}

}  // namespace

std::optional<float> BattleFocus::FallenTower() {
  for (const Army* army :
       {static_cast<const Army*>(PlayerArmy::Instance), static_cast<const Army*>(EnemyArmy::Instance)}) {
    if (army && !army->tower->IsAlive()) return TowerX(*army);
  }
  return std::nullopt;
}

float BattleFocus::Point(float viewWidth) {
  if (const std::optional<float> fallen = FallenTower()) return *fallen;
  const PlayerArmy* player = PlayerArmy::Instance;
  const EnemyArmy* bot = EnemyArmy::Instance;
  if (!player || !bot) return 0;
  const std::optional<float> ours = Front(*player, 1);
  const std::optional<float> theirs = Front(*bot, -1);
  if (!ours && !theirs) return TowerX(*player);
  if (!theirs) return *ours;
  if (!ours) return Depth(*theirs, *bot, *player) > 0 ? *theirs : TowerX(*player);
  if (std::abs(*ours - *theirs) <= viewWidth - 2 * EDGE_ROOM) return (*ours + *theirs) / 2;
  const float ourClaim = Claim(*ours, *player, *bot);
  const float theirClaim = Claim(*theirs, *bot, *player);
  if (_followsBot ? ourClaim > theirClaim + SWITCH_MARGIN : theirClaim > ourClaim + SWITCH_MARGIN)
    _followsBot = !_followsBot;
  return _followsBot ? *theirs : *ours;
}

}  // namespace Valdrenn::Levels
