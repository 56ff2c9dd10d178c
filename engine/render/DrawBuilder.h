#pragma once
#include <optional>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace Engine {

// Collects draw commands; triangles in a row with the same clip share one mesh.
class DrawBuilder {
 public:
  // Triangles of one colour, three corners each, in output pixels. Invisible colours add nothing.
  void Triangles(const std::vector<Vector2>& corners, Color color, const std::optional<PixelRect>& clip = {});
  void Text(Label label);
  std::vector<DrawCommand> Take() { return std::move(_commands); }

 private:
  std::vector<DrawCommand> _commands;
};

// The parts of the frame, in the order they are drawn.
void DrawWorld(const World& world, DrawBuilder& out);
void DrawCanvases(DrawBuilder& out);

}  // namespace Engine
