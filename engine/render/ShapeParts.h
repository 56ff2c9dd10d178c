/*
 * Builds ShapePart values in one call each, setting what the kind needs and leaving the other
 * fields at their defaults, such as no outline and no swing pivot.
 */
#pragma once
#include <utility>
#include <vector>

#include "engine/render/Shape.h"

// Makers of the shape parts drawn figures and pictures are built from.
namespace Engine::Parts {

inline ShapePart Circle(Vector2 at, float diameter, Color color) {
  ShapePart part;
  part.offset = at;
  part.size = {diameter, diameter};
  part.color = color;
  return part;
}

inline ShapePart Box(Vector2 at, Vector2 size, float corner, Color color) {
  ShapePart part;
  part.kind = ShapeKind::RoundedBox;
  part.offset = at;
  part.size = size;
  part.cornerRadius = corner;
  part.color = color;
  return part;
}

// `points` are relative to `at`. `size` keeps its default, as Contour and Reach read a polygon's
// points instead.
inline ShapePart Polygon(Vector2 at, std::vector<Vector2> points, Color color) {
  ShapePart part;
  part.kind = ShapeKind::Polygon;
  part.offset = at;
  part.points = std::move(points);
  part.color = color;
  return part;
}

// Changes its own copy, so it can wrap another maker's result directly.
inline ShapePart Outlined(ShapePart part, Color color, float width) {
  part.outlineColor = color;
  part.outline = width;
  return part;
}

}  // namespace Engine::Parts
