/*
 * Checks the values computed by UnitStats and the state of a default-constructed Card.
 */
#include <gtest/gtest.h>

#include "game/core/Card.h"

namespace Valdrenn {
namespace {

TEST(UnitStats, SpeedByClassAndNoneOutsideTheClasses) {
  struct Case {
    int speedType;
    float speed;
  };
  // The last two numbers lie just outside the five classes on either side and must give speed 0
  // rather than that of a neighbouring class.
  const Case cases[] = {{0, 0.7f}, {1, 1.0f}, {2, 1.15f}, {3, 1.3f}, {4, 1.6f}, {5, 0.0f}, {-1, 0.0f}};
  for (const Case& test : cases) {
    UnitStats stats;
    stats._speedType = static_cast<UnitStats::SpeedType>(test.speedType);
    EXPECT_EQ(stats.GetSpeed(), test.speed) << "class " << test.speedType;
  }
}

TEST(UnitStats, DamagePerSecondIsAFloatDivision) {
  UnitStats stats;
  stats.damage = 90;
  stats.hitSpeed = 1.5f;
  EXPECT_EQ(stats.damagePerSecond(), 60.0f);
  // An integer division would turn 1 / 3 into 0.
  stats.damage = 1;
  stats.hitSpeed = 3.0f;
  EXPECT_EQ(stats.damagePerSecond(), 1.0f / 3.0f);
}

TEST(Card, AFreshCardHasPlaceholderTextsAndZeroStatistics) {
  const Card card;
  EXPECT_EQ(card.name, "Name");
  EXPECT_EQ(card.description, "Description");
  EXPECT_EQ(card.Id, 0);
  EXPECT_EQ(card.rarity, Card::Rarity::Bronze);
  EXPECT_EQ(card.stats.health, 0);
  EXPECT_EQ(card.stats.damage, 0);
  EXPECT_EQ(card.stats.manaCost, 0);
  EXPECT_EQ(card.stats.sizeInArmy, 0);
  EXPECT_EQ(card.stats.powerCoefficient, 0.0f);
  // A fresh card falls into speed class 0, so its speed is 0.7 although its other statistics are
  // zero.
  EXPECT_EQ(card.stats.GetSpeed(), 0.7f) << "VerySlow";
}

}  // namespace
}  // namespace Valdrenn
