/*
 * Turns the unit lists of two armies into the worth figures of a BattleSight: Look walks each army
 * once and hands its living units to Add, which books each one's WorthOf in the total and under
 * its type.
 */
#include "tools/sim/BattleSight.h"

#include "engine/core/GameObject.h"
#include "game/battle/Army.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Sim {

namespace {

using Gameplay::Units::Unit;

float WorthOf(const Unit& unit) { return unit.PowerCoefficient() * HealthShare(unit); }

void Add(Worth& worth, const Unit& unit) {
  const float value = WorthOf(unit);
  worth.total += value;
  worth.byType[unit.type()] += value;
}

}  // namespace

float HealthShare(const Gameplay::DamageableObject& object) {
  // Casts before dividing, since integer division would make 50 of 100 a share of 0; a maximum of
  // 0 gives 0.
  return object.MaxHealth() > 0 ? static_cast<float>(object.CurrentHealth()) / static_cast<float>(object.MaxHealth())
                                : 0;
}

float Worth::of(UnitStats::Type type) const {
  const auto found = byType.find(type);
  return found == byType.end() ? 0 : found->second;
}

BattleSight BattleSight::Look(const Gameplay::Towers::Army& own, const Gameplay::Towers::Army& bot) {
  BattleSight sight;
  const float middle = (own.transform().position().x + bot.transform().position().x) / 2;
  for (const auto& place : own.Units) {
    for (const Unit* unit : place) {
      if (unit->IsAlive()) Add(sight.own, *unit);
    }
  }
  for (const auto& place : bot.Units) {
    for (const Unit* unit : place) {
      if (!unit->IsAlive() || !unit->gameObject().activeInHierarchy()) continue;
      Add(sight.bot, *unit);
      // The own tower is taken to stand at the smaller x: with towers at 0 and 20, a bot unit at 9
      // counts here.
      if (unit->transform().position().x < middle) sight.botInOwnHalf += WorthOf(*unit);
    }
  }
  return sight;
}

}  // namespace Valdrenn::Sim
