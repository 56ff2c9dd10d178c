#pragma once
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Engine {

// Draw commands are in the pixels of the output, origin at its top-left corner and y pointing down, as raster
// displays count them.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the top-left corner
  bool operator==(const PixelRect&) const = default;
};

struct Vertex {
  Vector2 position;
  Color color;
};

// Filled triangles: every three indices name the vertices of one.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::optional<PixelRect> clip;  // only this part of the output is drawn on
  bool opaque = false;            // every vertex fully opaque: nothing behind needs blending in
};

// Text laid out in a box: wrapped at spaces to the box's width, lines broken at '\n', aligned in the box.
struct Label {
  std::vector<TextRun> runs;
  PixelRect box;
  float fontPixels = 0;
  TextAlignment alignment;
  bool bold = false;
  bool caret = false;  // a text cursor after the end (a focused input field)
  std::optional<PixelRect> clip;
  bool shrinkToFit = false;  // drawn at a smaller size where its one line would be wider than the box
};

// The commands from a LayerBegin to the next LayerEnd draw on a layer of their own, cleared to nothing, which is
// then laid over the output at `alpha`: a fading screen shows as one picture, its pieces never showing through
// each other. Layers do not nest.
struct LayerBegin {
  float alpha = 1;
};
struct LayerEnd {};

using DrawCommand = std::variant<Mesh, Label, LayerBegin, LayerEnd>;

}  // namespace Engine
