/*
 * Works out the outline, extent and curve detail of single shape parts. DrawShapePart uses Reach
 * to skip parts off the output, then DetailOnScreen to choose the segment counts that Contour
 * builds with. BoundsOf runs Contour at the default detail instead, as it has no screen scale.
 */
#include "engine/render/ShapeDrawing.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Engine {

Vector2 RotatedBy(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::vector<Vector2> Contour(const ShapePart& part, CurveDetail detail) {
  std::vector<Vector2> points;
  switch (part.kind) {
    case ShapeKind::Circle:
      points = Geometry::Ellipse({}, part.size / 2, detail.circleSegments);
      break;
    case ShapeKind::RoundedBox:
      points = Geometry::RoundedBox({}, part.size, part.cornerRadius, detail.cornerSegments);
      break;
    case ShapeKind::Polygon:
      points = part.points;
      break;
  }
  // Turned while still centred on the origin, then shifted, so the part rotates about its own
  // offset.
  for (Vector2& point : points) point = part.offset + RotatedBy(point, part.rotation);
  return points;
}

float Reach(const ShapePart& part) {
  // Half the diagonal, so a 6 by 8 box gives 5. Rotation cannot change it and is left out.
  float reach = part.size.magnitude() / 2;
  if (part.kind == ShapeKind::Polygon) {
    reach = 0;
    for (Vector2 point : part.points) reach = std::max(reach, point.magnitude());
  }
  // Must stay above the 1 / 0.35 = 2.86 widths BandAround allows, or visible corners could be
  // skipped.
  constexpr float MITRE_REACH = 3;  // a sharp corner's band reaches out a few widths (Geometry::Grown)
  return reach + MITRE_REACH * std::max(part.outline, 0.0f);
}

CurveDetail DetailOnScreen(const ShapePart& part, CurveDetail most, float pixelsPerUnit) {
  const float radius = std::max(part.size.x, part.size.y) / 2 * pixelsPerUnit;
  const int cornerAsCircle = Geometry::CircleSegments(part.cornerRadius * pixelsPerUnit, 4 * most.cornerSegments);
  // A quarter of the circle's count, rounded up: 20 gives 5 and 8 gives 2. A corner so never falls
  // to 0 segments while `most` allows at least one.
  return {Geometry::CircleSegments(radius, most.circleSegments), (cornerAsCircle + 3) / 4};
}

Rect BoundsOf(const std::vector<ShapePart>& parts) {
  // Without any part the infinities below would survive into the rectangle.
  if (parts.empty()) return {};
  constexpr float INF = std::numeric_limits<float>::infinity();
  Vector2 low{INF, INF}, high{-INF, -INF};
  for (const ShapePart& part : parts) {
    for (Vector2 point : Contour(part, {})) {
      low = {std::min(low.x, point.x - part.outline), std::min(low.y, point.y - part.outline)};
      high = {std::max(high.x, point.x + part.outline), std::max(high.y, point.y + part.outline)};
    }
  }
  return Rect::FromCorners(low, high);
}

}  // namespace Engine
