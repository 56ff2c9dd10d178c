#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/ColorMath.h"
#include "engine/render/DrawBuilder.h"
#include "engine/render/Geometry.h"
#include "engine/render/Shape.h"
#include "engine/ui/Rect.h"

namespace Engine {

// How finely curves are drawn: segments of a whole circle and of a rounded corner.
struct CurveDetail {
  int circleSegments = 28;
  int cornerSegments = 5;
};

// `v` turned `degrees` counter-clockwise about the origin.
Vector2 RotatedBy(Vector2 v, float degrees);

// A part's outline in its object's units (its offset and rotation applied).
std::vector<Vector2> Contour(const ShapePart& part, CurveDetail detail);

// Draws one part, its outline band first: every point goes from the part's units to output pixels through
// `place` (a function of a Vector2), and every colour is multiplied by `tint`.
template <class Place>
void DrawShapePart(const ShapePart& part, const Place& place, Color tint, CurveDetail detail, DrawBuilder& out,
                   const std::optional<PixelRect>& clip = {}) {
  const std::vector<Vector2> contour = Contour(part, detail);
  std::vector<Vector2> triangles;
  if (part.outline > 0) {
    Geometry::Outline(contour, part.outline, triangles);
    std::transform(triangles.begin(), triangles.end(), triangles.begin(), place);
    out.Triangles(triangles, Multiply(part.outlineColor, tint), clip);
    triangles.clear();
  }
  if (part.kind == ShapeKind::Polygon) {
    Geometry::FillPolygon(contour, triangles);
  } else {
    Geometry::FillFan(part.offset, contour, triangles);
  }
  std::transform(triangles.begin(), triangles.end(), triangles.begin(), place);
  out.Triangles(triangles, Multiply(part.color, tint), clip);
}

// The smallest rectangle holding every part with its outline band; empty for no parts.
Rect BoundsOf(const std::vector<ShapePart>& parts);

}  // namespace Engine
