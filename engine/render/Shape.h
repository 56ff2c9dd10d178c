#pragma once
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/Color.h"

namespace Engine {

enum class ShapeKind { Circle, RoundedBox, Polygon };

// One layer of a drawn object, in the object's own units (before its transform: position, rotation, scale).
struct ShapePart {
  ShapeKind kind = ShapeKind::Circle;
  Vector2 offset;               // the part's centre
  Vector2 size{1, 1};           // width and height; a circle's two diameters
  float cornerRadius = 0;       // rounded boxes
  std::vector<Vector2> points;  // polygons: the outline around `offset`, in either winding; concave is fine
  float rotation = 0;           // degrees counter-clockwise about `offset`
  Color color = Color::white();
  Color outlineColor = Color::black();
  float outline = 0;  // the outline's width outside the part; 0 for none
  // Set on the parts a pose swings (a weapon): they turn about this point by the pose's swing.
  std::optional<Vector2> swingPivot;
};

}  // namespace Engine
