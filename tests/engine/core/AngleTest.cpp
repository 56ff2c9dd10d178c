#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Angle.h"

namespace Engine {
namespace {

constexpr double DEGREES_PER_RADIAN = 180 / std::numbers::pi;

TEST(Angle, WholeQuarterTurnsAreExact) {
  struct Case {
    float degrees;
    Vector2 direction;
    float directionDegrees;  // of the direction, back in [-180, 180]
  };
  const Case cases[] = {{0, {1, 0}, 0},   {90, {0, 1}, 90},     {180, {-1, 0}, 180}, {-90, {0, -1}, -90},
                        {360, {1, 0}, 0}, {-180, {-1, 0}, 180}, {450, {0, 1}, 90},   {-270, {0, 1}, 90}};
  for (const Case& c : cases) {
    const Vector2 d = DirectionOf(c.degrees);
    EXPECT_EQ(d.x, c.direction.x) << c.degrees;
    EXPECT_EQ(d.y, c.direction.y) << c.degrees;
    EXPECT_EQ(DirectionDegrees(c.direction), c.directionDegrees) << c.degrees;
  }
  EXPECT_EQ(DirectionDegrees({0, 0}), 0);
  EXPECT_EQ(DirectionDegrees({3, 3}), 45);
}

// Within a float rounding of the math library's values all round the circle, and each the other's inverse.
TEST(Angle, AgreesWithTheMathLibraryAllRound) {
  for (int step = -7200; step <= 7200; ++step) {
    const float degrees = static_cast<float>(step) * 0.1f + 0.013f;
    const double radians = static_cast<double>(degrees) / DEGREES_PER_RADIAN;
    const Vector2 d = DirectionOf(degrees);
    ASSERT_NEAR(d.x, std::cos(radians), 1.5e-7) << degrees;
    ASSERT_NEAR(d.y, std::sin(radians), 1.5e-7) << degrees;
    const double back = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x)) * DEGREES_PER_RADIAN;
    ASSERT_NEAR(DirectionDegrees(d), back, 1e-4) << degrees;
    ASSERT_NEAR(std::remainder(DirectionDegrees(d) - degrees, 360.0f), 0, 1e-4) << degrees;
  }
  // Lengths do not matter, only directions; tiny and huge vectors included.
  for (const Vector2 v : {Vector2{1e-20f, 3e-20f}, Vector2{-4e30f, 1e30f}, Vector2{-2, -7}, Vector2{5, -0.001f}}) {
    const double expected = std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) * DEGREES_PER_RADIAN;
    EXPECT_NEAR(DirectionDegrees(v), expected, 1e-4);
  }
}

}  // namespace
}  // namespace Engine
