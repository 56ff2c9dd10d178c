#pragma once
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/ColorMath.h"
#include "engine/render/DrawBuilder.h"
#include "engine/render/Geometry.h"
#include "engine/render/Shape.h"
#include "engine/ui/Rect.h"

namespace Engine {

// How finely curves are drawn: segments of a whole circle and of a rounded corner (at most, when drawn by
// DrawShapePart: a part small on screen gets fewer).
struct CurveDetail {
  int circleSegments = 28;
  int cornerSegments = 5;
};

// A map to output pixels that is affine (turns, shifts and scales, an orthographic camera), fixed by where it takes
// three points: each vertex then costs a few multiplications instead of the whole chain of spaces.
struct Affine {
  Vector2 origin, unitX, unitY;

  template <class Map>
  static Affine Of(const Map& map) {
    const Vector2 origin = map(Vector2{});
    return {origin, map(Vector2{1, 0}) - origin, map(Vector2{0, 1}) - origin};
  }
  Vector2 operator()(Vector2 p) const { return origin + unitX * p.x + unitY * p.y; }
  // The most pixels one unit spans along either axis.
  float PixelsPerUnit() const { return std::max(unitX.magnitude(), unitY.magnitude()); }
  // No fewer than the most pixels one unit spans in any direction.
  float MostPixelsPerUnit() const { return std::sqrt(unitX.sqrMagnitude() + unitY.sqrMagnitude()); }
};

// The detail of `most` a part needs at `pixelsPerUnit`: curves within half a pixel of true (Geometry::CircleSegments).
CurveDetail DetailOnScreen(const ShapePart& part, CurveDetail most, float pixelsPerUnit);

// How far from its offset a part, its outline band included, reaches in its units.
float Reach(const ShapePart& part);

// `v` turned `degrees` counter-clockwise about the origin.
Vector2 RotatedBy(Vector2 v, float degrees);

// A part's outline in its object's units (its offset and rotation applied).
std::vector<Vector2> Contour(const ShapePart& part, CurveDetail detail);

// Draws one part, its outline band first: every point goes from the part's units to output pixels through
// `place` (a function of a Vector2, affine), and every colour is multiplied by `tint`.
template <class Place>
void DrawShapePart(const ShapePart& part, const Place& place, Color tint, CurveDetail detail, DrawBuilder& out,
                   const std::optional<PixelRect>& clip = {}) {
  const Affine toPixels = Affine::Of(place);
  if (!out.Reaches(toPixels(part.offset), Reach(part) * toPixels.MostPixelsPerUnit(), clip)) return;
  std::vector<Vector2> contour = Contour(part, DetailOnScreen(part, detail, toPixels.PixelsPerUnit()));
  const Color fill = Multiply(part.color, tint), outline = Multiply(part.outlineColor, tint);
  const auto draw = [&](Geometry::Fill shape, Color color) {
    std::transform(shape.points.begin(), shape.points.end(), shape.points.begin(), toPixels);
    out.Fill(shape, color, clip);
  };
  if (part.outline > 0) {
    // Under an opaque convex part, the whole grown shape in the outline's colour shows as the same band with about
    // half the triangles; a see-through or concave part gets the band itself.
    std::vector<Vector2> grown;
    if (fill.a >= 1 && (part.kind != ShapeKind::Polygon || Geometry::IsConvex(contour))) {
      grown = Geometry::Grown(contour, part.outline);
    }
    draw(Geometry::IsConvex(grown) ? Geometry::ConvexFill(std::move(grown))
                                   : Geometry::OutlineBand(contour, part.outline),
         outline);
  }
  draw(part.kind == ShapeKind::Polygon ? Geometry::PolygonFill(contour) : Geometry::ConvexFill(std::move(contour)),
       fill);
}

// The smallest rectangle holding every part with its outline band; empty for no parts.
Rect BoundsOf(const std::vector<ShapePart>& parts);

}  // namespace Engine
