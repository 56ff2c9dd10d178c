#include "engine/render/RenderList.h"

#include "engine/render/DrawBuilder.h"

namespace Engine {

void DrawBuilder::Triangles(const std::vector<Vector2>& corners, Color color, const std::optional<PixelRect>& clip) {
  if (color.a <= 0 || corners.size() < 3) return;
  Mesh* mesh = _commands.empty() ? nullptr : std::get_if<Mesh>(&_commands.back());
  if (!mesh || mesh->clip != clip) mesh = &std::get<Mesh>(_commands.emplace_back(Mesh{{}, clip}));
  for (Vector2 corner : corners) mesh->vertices.push_back({corner, color});
}

void DrawBuilder::Text(Label label) { _commands.emplace_back(std::move(label)); }

RenderList BuildRenderList(const World& world) {
  DrawBuilder out;
  DrawWorld(world, out);
  DrawCanvases(out);
  return RenderList{out.Take()};
}

}  // namespace Engine
