/*
 * Tests the bot's decision rules as plain functions, without building a world or a scene. Rules
 * that draw at random go through Outcomes, which gathers the distinct results of many seeded
 * draws, so a missing value fails as surely as an unexpected one. Mode choices start from the
 * neutral situation made by Calm and change only the fields a row is about. The hit memory is
 * stepped by hand, and the counter picks run on a small deck built in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "game/battle/BotRules.h"

namespace Valdrenn::Gameplay::Towers::BotRules {
namespace {

using Mode = Army::Mode;
using Type = UnitStats::Type;

// The ratios a float division by zero can produce: 0/0 gives NaN, a positive power over 0 gives
// infinity.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// Every value `draw` gives over many seeded draws, to four decimals.
template <class Draw>
std::set<long> Outcomes(Draw draw, int draws = 400) {
  // Reseeding on each call makes the result independent of which tests ran before.
  Engine::Random::InitState(7);
  std::set<long> seen;
  // Rounding to whole ten-thousandths lets float results be compared exactly: 0.8f is slightly
  // more than 0.8 but still becomes 8000.
  for (int i = 0; i < draws; ++i) seen.insert(std::lround(static_cast<double>(draw()) * 10000));
  return seen;
}

TEST(BotHandicaps, TwoValuesSpreadAroundTheReferenceThatShrinkToItAtRatingOneThousand) {
  // The two values lie 0.3 below and 0.9 above the reference at rating 0, and the distances shrink
  // in proportion to the rating. At 500 they are halved: 0.8 - 0.15 = 0.65 and 0.8 + 0.45 = 1.25.
  // Rating 2500 shows that the spread stays at zero beyond 1000 instead of turning negative.
  const struct {
    int rating;
    std::set<long> defense, attack;  // in ten-thousandths
  } table[] = {
      {0, {5000, 17000}, {8500, 20500}},
      {500, {6500, 12500}, {10000, 16000}},
      {750, {7250, 10250}, {10750, 13750}},
      {1000, {8000}, {11500}},
      {2500, {8000}, {11500}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE("rating " + std::to_string(row.rating));
    EXPECT_EQ(Outcomes([&] { return Handicap(DEFENSE_HANDICAP_ETHALON, row.rating); }), row.defense);
    EXPECT_EQ(Outcomes([&] { return Handicap(ATTACK_HANDICAP_ETHALON, row.rating); }), row.attack);
  }
}

// A battle in which no rule but the last applies and the ratio compares as `powerInAttack` says.
Situation Calm(float powerInAttack = 0) {
  // The default attack ratio of 0 is below the handicap of 1.15, so an untouched situation ends in
  // Defense. Rows in which the player defends rely on the default playerMode.
  Situation s;
  s.botPower = 1;
  s.powerInDefense = 1;
  s.powerInAttack = powerInAttack;
  s.defenseHandicap = 0.8f;
  s.attackHandicap = 1.15f;
  return s;
}

TEST(BotModeChoice, TheFirstRuleThatAppliesDecides) {
  // Each row gets its own fresh copy of Calm, so no change carries over to the next.
  const auto with = [](auto change) {
    Situation s = Calm();
    change(s);
    return s;
  };
  // Several rows also set up a later rule that would answer differently, which pins the order.
  // With rushers on both sides and an infinite ratio, for example, the player's rushers still
  // force Defense. Other rows sit on the limits: 60 s counts as the last minute and 61 s does not,
  // a defense ratio equal to its handicap is enough, an attack ratio equal to its handicap is not.
  // A NaN ratio counts as neither too weak to defend nor strong enough to attack.
  const struct {
    const char* name;
    Situation situation;
    Mode expected;
  } table[] = {
      {"nothing alive while the player attacks: hide",
       with([](Situation& s) { s.botPower = 0; s.playerMode = Mode::Attack; s.playerRusherPower = 1; s.botRusherPower = 1; }),
       Mode::Tower},
      {"nothing alive, player defending: the ratio decides",
       with([](Situation& s) { s.botPower = 0; s.powerInAttack = NaN; }), Mode::Defense},
      {"player's rushers: defend", with([](Situation& s) { s.playerRusherPower = 0.4f; s.botRusherPower = 1; s.powerInAttack = INF; }),
       Mode::Defense},
      {"own rushers: attack", with([](Situation& s) { s.botRusherPower = 0.4f; }), Mode::Attack},
      {"last minute of extra time: attack", with([](Situation& s) { s.isExtraTime = true; s.timer = 60; }), Mode::Attack},
      {"61 s of extra time left: the ratio decides", with([](Situation& s) { s.isExtraTime = true; s.timer = 61; }),
       Mode::Defense},
      {"regular time's last minute: the ratio decides", with([](Situation& s) { s.timer = 30; }), Mode::Defense},
      {"hit under attack, too weak to defend: hide",
       with([](Situation& s) { s.isHit = true; s.playerMode = Mode::Attack; s.powerInDefense = 0.79f; }), Mode::Tower},
      {"hit under attack, strong enough: strike back",
       with([](Situation& s) { s.isHit = true; s.playerMode = Mode::Attack; s.powerInDefense = 0.8f; }), Mode::Attack},
      {"hit under attack, NaN ratio: strike back",
       with([](Situation& s) { s.isHit = true; s.playerMode = Mode::Attack; s.powerInDefense = NaN; }), Mode::Attack},
      {"hit while the player defends: the attack ratio decides",
       with([](Situation& s) { s.isHit = true; s.powerInDefense = 0; }), Mode::Defense},
      {"stronger than the handicap: attack", Calm(1.16f), Mode::Attack},
      {"exactly the handicap: defend", Calm(1.15f), Mode::Defense},
      {"NaN attack ratio: defend", Calm(NaN), Mode::Defense},
      {"infinite attack ratio: attack", Calm(INF), Mode::Attack},
  };
  for (const auto& row : table) {
    EXPECT_EQ(ChooseMode(row.situation), row.expected) << row.name;
  }
}

TEST(BotCounts, OneToCeilingMinusOneAndExactlyOneWhenTheBoundWouldBeEndless) {
  // With m = bound / unit rounded up, the count runs from 1 to m - 1 but is never below 1. 120 /
  // 30 gives m = 4 and so 1 to 3, while 0.4 / 0.5 gives m = 1 and still one unit. A unit of 0
  // would make m infinite, hence the fixed single unit.
  const struct {
    const char* name;
    float bound, unit;
    std::set<long> counts;  // in ten-thousandths
  } table[] = {
      {"tank power 1.5 against a card of 0.5 (m = 3)", 1.5f, 0.5f, {10000, 20000}},
      {"power 0.4 against 0.5 (m = 1)", 0.4f, 0.5f, {10000}},
      {"a counter card of power 0", 0.7f, 0, {10000}},
      {"budget 120, cost 30 (m = 4)", 120, 30, {10000, 20000, 30000}},
      {"budget 120, cost 60 (m = 2)", 120, 60, {10000}},
      {"budget 120, cost 70", 120, 70, {10000}},
  };
  for (const auto& row : table) {
    EXPECT_EQ(Outcomes([&] { return static_cast<float>(DrawCount(row.bound, row.unit)); }), row.counts) << row.name;
  }
}

TEST(BotHitMemory, AHitIsRememberedThreeSecondsAndAPileUpIsCutToFour) {
  // Six steps of 0.5 use up the 3 seconds exactly, yet the hit is dropped only by a step that
  // starts with the timer at 0. Steps of 0.5 and 0.25 are exact in binary, so the timer can be
  // compared for equality.
  HitMemory once;
  once.Hit();
  for (int i = 0; i < 6; ++i) once.Step(0.5f);
  EXPECT_TRUE(once.isHit) << "the timer has only just reached 0";
  once.Step(0.5f);
  EXPECT_FALSE(once.isHit);
  EXPECT_EQ(once.timer, 0) << "a forgotten hit leaves the timer as it was";

  HitMemory three;
  for (int i = 0; i < 3; ++i) three.Hit();
  // Hits add up uncut, 3 seconds each. The cut to 4 happens in the next Step, before its time is
  // taken off: 9 becomes 4, then 3.75.
  EXPECT_EQ(three.timer, 9);
  three.Step(0.25f);
  EXPECT_EQ(three.timer, 3.75f);
  for (int i = 0; i < 15; ++i) three.Step(0.25f);
  EXPECT_TRUE(three.isHit);
  three.Step(0.25f);
  EXPECT_FALSE(three.isHit);
}

TEST(BotCounterPicks, PreferredCardsInDeckOrderElseTheSecondChoiceElseNone) {
  // Sized up front because the deck below points into this vector; growing it later would leave
  // those pointers dangling.
  std::vector<Card> cards(5);
  const Type types[] = {Type::Spam, Type::Range, Type::Tank, Type::Range, Type::Spam};
  for (int i = 0; i < 5; ++i) {
    cards[static_cast<std::size_t>(i)].Id = i + 1;
    cards[static_cast<std::size_t>(i)].stats.type = types[i];
  }
  // The last deck entry is the first card again: it is hired through its first index.
  const std::vector<const Card*> deck = {&cards[0], &cards[1], &cards[2], &cards[3], &cards[0]};
  // The expected values are deck indices, not card Ids. A card that is in the deck twice yields
  // its first index twice.
  const struct {
    Type against;
    std::vector<int> indices;
  } table[] = {
      {Type::Tank, {1, 3}},          // Range preferred
      {Type::Rusher, {0, 1, 3, 0}},  // no Guardian: Range or Spam
      {Type::Spam, {0, 0}},          // no Splash: Spam
      {Type::Guardian, {2}},         // Tank preferred
      {Type::Range, {0, 0}},         // no Assassin: Spam
  };
  for (const auto& row : table) {
    const auto counter = std::ranges::find_if(COUNTER_TABLE, [&](const CounterRow& r) { return r.against == row.against; });
    // Stops here if a type has no row, since the next check dereferences the iterator.
    ASSERT_NE(counter, COUNTER_TABLE.end());
    EXPECT_EQ(CounterCards(deck, counter->preferred, counter->second), row.indices)
        << "against type " << static_cast<int>(row.against);
  }
  // A deck with neither the preferred nor the second type gives an empty list, so a caller has to
  // handle having no pick.
  const std::vector<const Card*> tanks = {&cards[2]};
  EXPECT_TRUE(CounterCards(tanks, {Type::Assassin}, {Type::Range}).empty());
}

}  // namespace
}  // namespace Valdrenn::Gameplay::Towers::BotRules
