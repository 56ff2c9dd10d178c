/*
 * Pins down two rules of MainSettings: how a base value grows with the level, and which levels an
 * enemy may have at a given rating. Growth is compared with worked rows, with edge cases and with
 * exact integer arithmetic. Enemy levels are random, so they are drawn many times and the set of
 * results is compared with the expected range at both ends of each rating band.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/random/Random.h"
#include "game/core/MainSettings.h"
#include "tests/game/profile/ProfileInMenu.h"

namespace Valdrenn::Testing {
namespace {

TEST(ValueInLevel, WorkedRowsGrowFivePercentPerLevelRoundedUp) {
  struct Row {
    int base;
    std::vector<int> byLevel;  // levels 1 to 15
  };
  // Each level is rounded up before the next is computed: 105 * 1.05 = 110.25 gives 111, and 111 *
  // 1.05 = 116.55 gives 117. Rounding once at the end would give 198 at level 15 instead of 206.
  const Row rows[] = {
      {100, {100, 105, 111, 117, 123, 130, 137, 144, 152, 160, 168, 177, 186, 196, 206}},
      {60, {60, 63, 67, 71, 75, 79, 83, 88, 93, 98, 103, 109, 115, 121, 128}},
      {3000, {3000, 3150, 3308, 3474, 3648, 3831, 4023, 4225, 4437, 4659, 4892, 5137, 5394, 5664, 5948}},
  };
  for (const Row& row : rows) {
    for (int level = 1; level <= 15; ++level) {
      EXPECT_EQ(MainSettings::ValueInLevel(row.base, level), row.byLevel[static_cast<std::size_t>(level - 1)])
          << row.base << " at " << level;
    }
  }
}

TEST(ValueInLevel, LevelsUpToOneKeepTheValueAndSmallValuesRoundUp) {
  struct Case {
    int value;
    int level;
    int expected;
  };
  // 20 grows to exactly 21 and must not slip to 22 through a float error, while 7 becomes 7.35 and
  // then 8. At level 3 the value 1 has been rounded up twice, to 2 and to 3.
  const Case cases[] = {{37, 0, 37}, {37, 1, 37}, {37, -4, 37}, {20, 2, 21}, {7, 2, 8}, {0, 15, 0}, {1, 3, 3}};
  for (const Case& test : cases) {
    EXPECT_EQ(MainSettings::ValueInLevel(test.value, test.level), test.expected) << test.value << " at " << test.level;
  }
}

TEST(ValueInLevel, OneStepInFloatsIsTheExactCeilingUpToTwoHundredThousand) {
  for (std::int64_t value = 0; value <= 200000; ++value) {
    // Adding 99 before the integer division rounds up: 20 gives 2199 / 100 = 21 and 7 gives 834 /
    // 100 = 8.
    const std::int64_t exact = (value * 105 + 99) / 100;
    ASSERT_EQ(MainSettings::ValueInLevel(static_cast<int>(value), 2), exact) << value;
  }
}

class EnemyLevelTest : public ProfileInMenu {
 protected:
  // Every level drawn in many calls at `rating`.
  std::set<int> LevelsAt(int rating) {
    Profile().rating = rating;
    std::set<int> levels;
    // The result is compared as a full set, so the draws must far outnumber the levels of the
    // widest band, which has six.
    for (int draw = 0; draw < 600; ++draw) levels.insert(MainSettings::GetEnemyLevel());
    return levels;
  }
};

std::set<int> From(int low, int high) {
  std::set<int> levels;
  for (int level = low; level <= high; ++level) levels.insert(level);
  return levels;
}

TEST_F(EnemyLevelTest, EachRatingBandGivesItsRangeOfLevels) {
  struct Band {
    int from;
    int low;
    int high;
  };
  const Band bands[] = {{0, 1, 1},       {50, 1, 1},       {56, 2, 2},       {109, 2, 4},      {181, 3, 5},
                        {269, 4, 6},     {376, 5, 7},      {500, 6, 8},      {643, 6, 10},     {803, 7, 11},
                        {981, 8, 12},    {1176, 9, 13},    {1389, 10, 14},   {1620, 10, 15},   {1869, 11, 15},
                        {2136, 12, 15},  {2421, 13, 15},   {2723, 14, 15},   {3043, 14, 15},   {3380, 15, 15}};
  const int past = 1000000;  // the last band has no end
  for (std::size_t i = 0; i < std::size(bands); ++i) {
    const Band& band = bands[i];
    // A band ends one below the start of the next: the one from 56 is tried at 56 and at 108.
    const int last = i + 1 < std::size(bands) ? bands[i + 1].from - 1 : past;
    for (const int rating : {band.from, last}) {
      EXPECT_EQ(LevelsAt(rating), From(band.low, band.high)) << "rating " << rating;
    }
  }
}

TEST_F(EnemyLevelTest, BelowFiftyNoNumberIsDrawn) {
  Profile().rating = 49;
  Engine::Random::InitState(7);
  EXPECT_EQ(MainSettings::GetEnemyLevel(), 1);
  // If the call had drawn a number, this would be the second of the sequence and would differ from
  // the first one after the same seed.
  const std::uint32_t next = Engine::Random::Bits();
  Engine::Random::InitState(7);
  EXPECT_EQ(Engine::Random::Bits(), next);
}

}  // namespace
}  // namespace Valdrenn::Testing
