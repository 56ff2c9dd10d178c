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

// Each fill covers its shape once: its triangles, made of its points, add up to the shape's area.
TEST(GeometryTest, FillsCoverTheirShapesWithTrianglesOfTheirPoints) {
  const std::vector<Vector2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const std::vector<Vector2> clockwiseL = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 0}};  // concave, area 4
  std::vector<Vector2> pie = {{0, 0}};  // three quarters of a unit circle, its middle first
  for (int i = 0; i <= 12; ++i) {
    const float a = std::numbers::pi_v<float> * 1.5f * static_cast<float>(i) / 12;
    pie.push_back({std::cos(a), std::sin(a)});
  }
  struct Case {
    const char* what;
    Geometry::Fill fill;
    float area;
  };
  const Case cases[] = {
      {"a convex outline", Geometry::ConvexFill(square), 4},
      {"a pie", Geometry::ConvexFill(pie), std::abs(Geometry::SignedArea(pie))},
      {"a concave polygon", Geometry::PolygonFill(clockwiseL), 4},
      {"the band around a square", Geometry::OutlineBand(square, 0.5f), 9 - 4},
      {"the band around a concave polygon", Geometry::OutlineBand(clockwiseL, 0.1f),
       std::abs(Geometry::SignedArea(Geometry::Grown(clockwiseL, 0.1f))) - 4},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.fill.triangles.size() % 3, 0u) << c.what;
    float covered = 0;
    for (std::size_t i = 0; i < c.fill.triangles.size(); i += 3) {
      std::vector<Vector2> corners;
      for (std::size_t k = i; k < i + 3; ++k)
        corners.push_back(c.fill.points.at(static_cast<std::size_t>(c.fill.triangles[k])));
      covered += std::abs(Geometry::SignedArea(corners));
    }
    EXPECT_NEAR(covered, c.area, 1e-4f) << c.what;
  }
  EXPECT_EQ(Geometry::ConvexFill(square).triangles.size(), 2u * 3)
      << "a fan from a corner: two triangles fewer than corners";
}

TEST(GeometryTest, AnOutlineIsConvexWhenItGoesRoundOnceTurningOneWay) {
  struct Case {
    const char* what;
    std::vector<Vector2> outline;
    bool convex;
  };
  const Case cases[] = {
      {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
      {"a clockwise square with a straight corner", {{0, 0}, {0, 1}, {1, 1}, {1, 0.5f}, {1, 0}}, true},
      {"an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, false},
      {"a five-pointed star drawn in one stroke",
       {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}},
       false},
      {"a line", {{0, 0}, {1, 0}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Geometry::IsConvex(c.outline), c.convex) << c.what;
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
