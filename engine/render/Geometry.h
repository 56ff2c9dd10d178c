#pragma once
#include <vector>

#include "engine/core/Vector.h"

// Outlines and triangles of flat shapes. Outlines run counter-clockwise unless said otherwise.
namespace Engine::Geometry {

float SignedArea(const std::vector<Vector2>& contour);  // positive when counter-clockwise
// Whether the outline goes round once with every corner turning the same way (straight ones aside): a convex one,
// which its first point sees all of.
bool IsConvex(const std::vector<Vector2>& contour);

std::vector<Vector2> Ellipse(Vector2 center, Vector2 radii, int segments);
// The fewest segments, from 8 up to `most`, whose outline strays at most half a pixel from a circle of
// `pixelRadius` pixels: small circles on screen need few.
int CircleSegments(float pixelRadius, int most);
// A box whose corners are quarter circles of `corner` (kept within half the shorter side).
std::vector<Vector2> RoundedBox(Vector2 center, Vector2 size, float corner, int cornerSegments);

// A filled shape: its points, and three indices into them for each triangle.
struct Fill {
  std::vector<Vector2> points;
  std::vector<int> triangles;
};

// Fills an outline that its first point sees all of (a convex one; a pie, its middle first) as a fan from that point.
Fill ConvexFill(std::vector<Vector2> outline);
// Fills any simple polygon, convex or not, in either winding.
Fill PolygonFill(const std::vector<Vector2>& contour);
// A band `width` wide around the outside of a polygon of either winding.
Fill OutlineBand(const std::vector<Vector2>& contour, float width);
// That band's outer edge, counter-clockwise: the polygon grown by `width` (corners mitred, sharp ones held to a
// few widths).
std::vector<Vector2> Grown(const std::vector<Vector2>& contour, float width);

}  // namespace Engine::Geometry
