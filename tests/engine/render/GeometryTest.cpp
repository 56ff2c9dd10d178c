#include "engine/render/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace Engine {
namespace {

// The outline of n segments strays r (1 - cos(pi / n)) from the circle: at most half a pixel, with as few
// segments as that allows, never fewer than 8 nor more than asked for.
TEST(GeometryTest, CirclesGetTheSegmentsTheirSizeOnScreenNeeds) {
  struct Case {
    float pixelRadius;
    int most;
    int segments;
  };
  const Case cases[] = {
      {0, 28, 8}, {0.2f, 28, 8}, {3, 28, 8}, {10, 28, 10}, {20, 28, 15}, {40, 28, 20}, {200, 28, 28}, {20, 6, 6},
  };
  for (const Case& c : cases) {
    const int n = Geometry::CircleSegments(c.pixelRadius, c.most);
    EXPECT_EQ(n, c.segments) << "radius " << c.pixelRadius << ", at most " << c.most;
    const float stray = c.pixelRadius * (1 - std::cos(std::numbers::pi_v<float> / static_cast<float>(n)));
    if (n < c.most) {
      EXPECT_LE(stray, 0.5f) << "radius " << c.pixelRadius;
    }
  }
  EXPECT_EQ(Geometry::CircleSegments(NAN, 28), 8);
}

// The outline band's outer edge: a square grown on every side, its corners mitred, counter-clockwise either way.
TEST(GeometryTest, APolygonGrownKeepsItsCornersMitred) {
  const std::vector<Vector2> clockwise = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  const std::vector<Vector2> grown = Geometry::Grown(clockwise, 0.1f);
  ASSERT_EQ(grown.size(), 4u);
  EXPECT_GT(Geometry::SignedArea(grown), 0);
  for (const Vector2 corner : grown) {
    EXPECT_NEAR(std::abs(corner.x), 0.6f, 1e-5f);
    EXPECT_NEAR(std::abs(corner.y), 0.6f, 1e-5f);
  }
  EXPECT_TRUE(Geometry::Grown(clockwise, 0).empty()) << "no width, no band";
}

}  // namespace
}  // namespace Engine
