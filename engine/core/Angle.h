#pragma once
#include "engine/core/Vector.h"

namespace Engine {

// Angles by plain arithmetic (+, -, *, / and comparisons, each rounded as IEEE 754 prescribes), never by the math
// library, whose sine, cosine and arc tangent differ between libraries in their last bits: the same numbers in every
// build, native and browser, so that whatever turns in a battle keeps one seed to one battle. Within 1e-6 of the
// true values.

// The direction of `v` in degrees, in [-180, 180]: 0 along +x, 90 along +y; 0 for the zero vector.
float DirectionDegrees(Vector2 v);
// The unit vector at `degrees` (its cosine and sine), exactly (1, 0), (0, 1), (-1, 0), (0, -1) at whole quarter turns.
Vector2 DirectionOf(float degrees);

}  // namespace Engine
