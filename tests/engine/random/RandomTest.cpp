#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/random/Random.h"

namespace Engine {
namespace {

TEST(RandomTest, ASeedGivesTheSameDraws) {
  Random::InitState(42);
  const float first = Random::value();
  const int second = Random::Range(0, 1000);
  Random::InitState(42);
  EXPECT_EQ(Random::value(), first);
  EXPECT_EQ(Random::Range(0, 1000), second);
}

// The draws are the generator's outputs (std::mt19937 of seed 1 begins 1791095845, 4282876139, 3093770124, ...)
// by plain arithmetic, whichever standard library the build has: its distributions would give other numbers.
TEST(RandomTest, ASeedGivesTheSameDrawsInEveryBuild) {
  Random::InitState(1);
  std::vector<int> digits;
  for (int i = 0; i < 10; ++i) digits.push_back(Random::Range(0, 10));
  EXPECT_EQ(digits, (std::vector<int>{5, 9, 4, 8, 3, 3, 1, 1, 9, 2}));
  // A range of 3 * 2^30 values takes outputs below 3 * 2^30 and draws again for the rest, so that every value is
  // as likely: the second output (4282876139) is passed over.
  Random::InitState(1);
  const int low = -(1 << 30) * 2;
  EXPECT_EQ(Random::Range(low, 1 << 30), low + 1791095845);
  EXPECT_EQ(Random::Range(low, 1 << 30), low + 3093770124);
  // The widest range, both ends of int.
  Random::InitState(1);
  EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
            std::numeric_limits<int>::min() + 1791095845);
}

TEST(RandomTest, IntegerRangesExcludeTheirUpperEnd) {
  struct Case {
    int a, b;
    std::set<int> reachable;
  };
  // Equal ends give that one value. With the ends reversed the first is still included and the
  // second left out, so (3, 0) gives 1, 2 and 3.
  const Case cases[] = {{0, 3, {0, 1, 2}}, {5, 5, {5}}, {-2, 0, {-2, -1}}, {3, 0, {1, 2, 3}}, {0, 1, {0}}};
  Random::InitState(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    // With at most three values to hit, 500 draws practically cannot miss one.
    for (int i = 0; i < 500; ++i) seen.insert(Random::Range(c.a, c.b));
    EXPECT_EQ(seen, c.reachable) << c.a << ".." << c.b;
  }
}

TEST(RandomTest, FloatRangesReachBothEnds) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  // The largest 24-bit value maps to exactly 1, which is what lets a float range reach its upper
  // end.
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFF), 1.0f);
  Random::InitState(3);
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(2.0f, 8.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 8.0f);
  }
}

TEST(RandomTest, RoundingTakesExactHalvesToTheEvenNeighbour) {
  // Always rounding halves up would turn 8.5 into 9; here it goes to 8, while 9.5 goes to 10.
  const std::pair<float, int> cases[] = {{8.5f, 8},  {9.5f, 10}, {-0.5f, 0}, {2.4f, 2},
                                         {2.6f, 3},  {-1.5f, -2}, {0.5f, 0}, {1.5f, 2}};
  for (auto [value, rounded] : cases) EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
}

}  // namespace
}  // namespace Engine
