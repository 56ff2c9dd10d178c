#pragma once
#include <vector>

#include "engine/render/DrawCommand.h"

namespace Engine {

class World;

// What the front end draws for one frame, back to front, for an output of Screen::width() × Screen::height()
// pixels: the world as the main camera sees it (shape renderers, then playing particle effects, then world-space
// canvases such as bars and labels on fighters), then the screen canvases in their draw order. Nothing of the
// world is drawn without a main camera.
//
// Canvas images are drawn by their sprite's name: "circle" is an ellipse filling the rectangle, "rounded" a
// rectangle whose corners are rounded by a quarter of its shorter side, any other name (or none) the plain
// rectangle. An image on a button looks darker while pressed and greyed while disabled. Labels on a button and
// in world-space canvases are bold. What a canvas group fades (alpha below 1) is drawn as one layer at the group's
// alpha, with the outermost such group's alpha taken out of the colours within.
struct RenderList {
  static constexpr Color BACKGROUND{0.09f, 0.1f, 0.13f, 1};
  std::vector<DrawCommand> commands;
};

RenderList BuildRenderList(const World& world);

}  // namespace Engine
