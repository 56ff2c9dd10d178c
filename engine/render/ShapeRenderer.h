#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Shape.h"
#include "engine/ui/Color.h"

namespace Engine {

// Draws its object in the world as layered shapes. The front end draws it (headless runs leave it alone):
// renderers by `sortingOrder`, then farther objects (greater z) first, then by creation; a renderer's parts back
// to front. The object's transform places, turns and scales it, so a negative x scale mirrors it. When the
// object has an Animator, the pose read from it moves the parts (see Pose.h).
class ShapeRenderer : public Behaviour {
 public:
  std::vector<ShapePart> parts;
  int sortingOrder = 0;
  Color tint = Color::white();  // multiplies every part's colours
  float figureHeight = 1;       // how far poses move it: a bob or a lunge is a share of this height
};

}  // namespace Engine
