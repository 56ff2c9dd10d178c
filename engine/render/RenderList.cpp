/*
 * Appends the world's commands and then the canvases' to one list, whose order is the drawing
 * order, so a shape may join only the list's last mesh.
 */
#include "engine/render/RenderList.h"

#include "engine/input/Screen.h"
#include "engine/render/DrawBuilder.h"

namespace Engine {

// Tests the disc's bounding square, so a disc just off a corner can still pass; touching an edge
// counts.
bool DrawBuilder::Reaches(Vector2 centre, float radius, const std::optional<PixelRect>& clip) const {
  const auto overlaps = [&](const PixelRect& area) {
    return centre.x + radius >= area.x && centre.x - radius <= area.x + area.width && centre.y + radius >= area.y &&
           centre.y - radius <= area.y + area.height;
  };
  return overlaps({0, 0, _size.x, _size.y}) && (!clip || overlaps(*clip));
}

void DrawBuilder::Fill(const Geometry::Fill& shape, Color color, const std::optional<PixelRect>& clip) {
  if (color.a <= 0 || shape.triangles.empty()) return;
  Mesh* mesh = _commands.empty() ? nullptr : std::get_if<Mesh>(&_commands.back());
  const bool opaque = color.a >= 1;
  // The opaque flag speaks for a whole mesh, so opacities never mix; a label or layer mark in
  // between also ends the run.
  if (!mesh || mesh->clip != clip || mesh->opaque != opaque) {
    mesh = &std::get<Mesh>(_commands.emplace_back(Mesh{{}, {}, clip, opaque}));
  }
  // With four vertices already in the mesh, a shape's indices 0, 1, 2 become 4, 5, 6.
  const int first = static_cast<int>(mesh->vertices.size());
  for (Vector2 point : shape.points) mesh->vertices.push_back({point, color});
  for (int index : shape.triangles) mesh->indices.push_back(first + index);
}

void DrawBuilder::Text(Label label) { _commands.emplace_back(std::move(label)); }

void DrawBuilder::OpenLayer(float alpha) { _commands.emplace_back(LayerBegin{alpha}); }

void DrawBuilder::CloseLayer() { _commands.emplace_back(LayerEnd{}); }

RenderList BuildRenderList(const World& world) {
  DrawBuilder out({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  DrawWorld(world, out);
  DrawCanvases(out);
  return RenderList{out.Take()};
}

}  // namespace Engine
