#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/battle/Army.h"
#include "game/core/Card.h"
#include "game/core/UnitStats.h"

// The bot's decision rules as plain functions over the numbers they read, so each rule can be checked alone.
namespace Valdrenn::Gameplay::Towers::BotRules {

// A set of unit types, one bit per type.
class TypeSet {
 public:
  constexpr TypeSet(std::initializer_list<UnitStats::Type> types) {
    for (const UnitStats::Type type : types) _bits |= Bit(type);
  }
  constexpr bool Holds(UnitStats::Type type) const { return (_bits & Bit(type)) != 0; }

 private:
  static constexpr std::uint8_t Bit(UnitStats::Type type) { return static_cast<std::uint8_t>(1u << static_cast<int>(type)); }
  std::uint8_t _bits = 0;
};

// One counter-pick: against the player's power of `against`, hire `preferred` cards, or `second` ones when the
// deck has none of those.
struct CounterRow {
  UnitStats::Type against;
  TypeSet preferred;
  TypeSet second;
};

// In the order the spawning routine walks it; Priority has no row and is never countered.
inline constexpr std::array<CounterRow, 7> COUNTER_TABLE{{
    {UnitStats::Type::Rusher, {UnitStats::Type::Guardian}, {UnitStats::Type::Range, UnitStats::Type::Spam}},
    {UnitStats::Type::Range, {UnitStats::Type::Assassin}, {UnitStats::Type::Spam}},
    {UnitStats::Type::Spam, {UnitStats::Type::Splash}, {UnitStats::Type::Spam}},
    {UnitStats::Type::Tank, {UnitStats::Type::Range}, {UnitStats::Type::Tank}},
    {UnitStats::Type::Splash, {UnitStats::Type::Assassin}, {UnitStats::Type::Range}},
    {UnitStats::Type::Assassin, {UnitStats::Type::Guardian}, {UnitStats::Type::Spam, UnitStats::Type::Tank}},
    {UnitStats::Type::Guardian, {UnitStats::Type::Tank}, {UnitStats::Type::Range, UnitStats::Type::Spam}},
}};

// The deck indices a counter-pick hires, in deck order: the first index of each card of a `preferred` type, or
// when there is none, of each card of a `second` type; empty when the deck has neither.
std::vector<int> CounterCards(const std::vector<const Card*>& deck, TypeSet preferred, TypeSet second);

// The reference values the two handicaps spread around.
inline constexpr float DEFENSE_HANDICAP_ETHALON = 0.8f;
inline constexpr float ATTACK_HANDICAP_ETHALON = 1.15f;

// A handicap for a player of `rating`: `ethalon` from rating 1000 on; below it one draw gives either
// `ethalon` - spread or `ethalon` + 3 x spread, with spread = 0.3 x (1 - rating / 1000).
float Handicap(float ethalon, int rating);

// What the mode rule reads of the battle.
struct Situation {
  float botPower = 0;                 // the bot's PowerCoefficient
  Army::Mode playerMode = Army::Mode::Defense;
  float playerRusherPower = 0;
  float botRusherPower = 0;
  bool isExtraTime = false;
  int timer = 0;                      // seconds left in the current period
  bool isHit = false;                 // the bot remembers a recent hit on one of its units
  float powerInDefense = 0;           // bot's defense strength / player's attack strength (may be NaN or infinite)
  float powerInAttack = 0;            // bot's attack strength / player's defense strength (may be NaN or infinite)
  float defenseHandicap = 0;
  float attackHandicap = 0;
};

// The first of the five mode rules that applies. A NaN ratio compares false: attack under a hit, defense otherwise.
Army::Mode ChooseMode(const Situation& situation);

// How many to hire against `bound` in units of `unit` (a player's power and a counter card's power, or a mana
// budget and a card's cost): uniformly 1 to m - 1 with m = ceil(bound / unit), and exactly 1 when m is 1 or
// less, or when `unit` is 0 or less (a bound that would be infinite).
int DrawCount(float bound, float unit);

// The hit memory of the bot: hits add 3 seconds each; the per-frame step cuts a pile-up to 4 seconds.
struct HitMemory {
  static constexpr float SECONDS_PER_HIT = 3;
  static constexpr float LONGEST = 4;

  bool isHit = false;
  float timer = 0;

  void Hit() {
    isHit = true;
    timer += SECONDS_PER_HIT;
  }
  // One frame of `deltaTime` scaled seconds.
  void Step(float deltaTime);
};

}  // namespace Valdrenn::Gameplay::Towers::BotRules
