#pragma once
#include <optional>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/Geometry.h"

namespace Engine {

// Collects draw commands for an output of `size` pixels; shapes in a row with the same clip and opacity share one
// mesh.
class DrawBuilder {
 public:
  explicit DrawBuilder(Vector2 size) : _size(size) {}

  // Whether a disc could show on the output, inside `clip` if there is one: what cannot is not worth building.
  bool Reaches(Vector2 centre, float radius, const std::optional<PixelRect>& clip = {}) const;
  // A shape of one colour in output pixels. Invisible colours add nothing.
  void Fill(const Geometry::Fill& shape, Color color, const std::optional<PixelRect>& clip = {});
  void Text(Label label);
  // Everything until CloseLayer is laid over the output as one picture at `alpha`.
  void OpenLayer(float alpha);
  void CloseLayer();
  std::vector<DrawCommand> Take() { return std::move(_commands); }

 private:
  Vector2 _size;
  std::vector<DrawCommand> _commands;
};

// The parts of the frame, in the order they are drawn.
void DrawWorld(const World& world, DrawBuilder& out);
void DrawCanvases(DrawBuilder& out);

}  // namespace Engine
