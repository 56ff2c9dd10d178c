#pragma once
#include <vector>

#include "engine/core/Vector.h"

// Outlines and triangles of flat shapes. Outlines run counter-clockwise unless said otherwise; triangles are
// appended to a list as three points each.
namespace Engine::Geometry {

float SignedArea(const std::vector<Vector2>& contour);  // positive when counter-clockwise

std::vector<Vector2> Ellipse(Vector2 center, Vector2 radii, int segments);
// The fewest segments, from 8 up to `most`, whose outline strays at most half a pixel from a circle of
// `pixelRadius` pixels: small circles on screen need few.
int CircleSegments(float pixelRadius, int most);
// A box whose corners are quarter circles of `corner` (kept within half the shorter side).
std::vector<Vector2> RoundedBox(Vector2 center, Vector2 size, float corner, int cornerSegments);

// Fills a shape that every point of its outline can see from `center` (convex shapes); an open outline (a pie's
// arc) is not closed from its last point back to its first.
void FillFan(Vector2 center, const std::vector<Vector2>& contour, std::vector<Vector2>& triangles, bool closed = true);
// Fills any simple polygon, convex or not, in either winding.
void FillPolygon(const std::vector<Vector2>& contour, std::vector<Vector2>& triangles);
// A band `width` wide around the outside of a polygon of either winding.
void Outline(const std::vector<Vector2>& contour, float width, std::vector<Vector2>& triangles);
// That band's outer edge, counter-clockwise: the polygon grown by `width` (corners mitred, sharp ones held to a
// few widths).
std::vector<Vector2> Grown(const std::vector<Vector2>& contour, float width);

}  // namespace Engine::Geometry
