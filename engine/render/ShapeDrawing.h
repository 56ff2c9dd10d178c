#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/Shape.h"
#include "engine/ui/Rect.h"

namespace Engine {

class DrawBuilder;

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
// `place`, and every colour is multiplied by `tint`.
void DrawShapePart(const ShapePart& part, const std::function<Vector2(Vector2)>& place, Color tint,
                   CurveDetail detail, DrawBuilder& out, const std::optional<PixelRect>& clip = {});

// The smallest rectangle holding every part with its outline band; empty for no parts.
Rect BoundsOf(const std::vector<ShapePart>& parts);

}  // namespace Engine
