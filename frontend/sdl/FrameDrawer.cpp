/*
 * Replays a render list through an SDL renderer, resetting the clip and clearing the output first,
 * then handling commands strictly in order so later ones cover earlier ones. Each mesh and label
 * sets its own clip, and blend modes are set before drawing, so little depends on what the
 * previous command left behind. Between a layer's begin and end, drawing is redirected to a
 * texture kept across frames, and the end copies it back at the layer's alpha. If that redirection
 * fails, the alpha is multiplied into mesh colours and text textures instead. State for one open
 * layer is held at a time, so a layer has to end before another begins.
 */
#include "frontend/sdl/FrameDrawer.h"

#include <algorithm>
#include <cmath>

#include "frontend/sdl/TextLayout.h"

namespace Frontend {

namespace {
// Values outside 0 to 1 are clamped before the cast, since they would not fit a byte. Rounding
// makes 0.5 into 128 (127.5 rounded up).
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Engine::Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The free room is shared by side: with start 10, room 100 and used 40, side 0 gives 10, side 1
// gives 40 and side 2 gives 70. Rounding puts text on whole pixels. Text larger than its room
// makes the difference negative and sticks out at the start for sides 1 and 2.
float Aligned(float start, float room, float used, int side) {  // side: 0 start, 1 middle, 2 end
  return std::round(start + (room - used) * static_cast<float>(side) / 2);
}
}  // namespace

void FrameDrawer::Draw(const Engine::RenderList& list) {
  const SDL_Color background = ToSdl(Engine::RenderList::BACKGROUND);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
  SDL_RenderClear(_renderer);
  for (const Engine::DrawCommand& command : list.commands) {
    if (const auto* mesh = std::get_if<Engine::Mesh>(&command)) DrawMesh(*mesh);
    if (const auto* label = std::get_if<Engine::Label>(&command)) DrawLabel(*label);
    if (const auto* layer = std::get_if<Engine::LayerBegin>(&command)) BeginLayer(layer->alpha);
    if (std::holds_alternative<Engine::LayerEnd>(command)) EndLayer();
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
}

FrameDrawer::~FrameDrawer() {
  // The renderer has to be alive still, because SDL frees a renderer's textures along with it.
  if (_layer) SDL_DestroyTexture(_layer);
}

SDL_Texture* FrameDrawer::LayerTexture() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) return nullptr;
  // A texture of the old size would be stretched over the resized output. The pointer is cleared
  // so that a failed creation below leaves null, and the next layer tries again.
  if (_layer && (width != _layerWidth || height != _layerHeight)) {
    SDL_DestroyTexture(_layer);
    _layer = nullptr;
  }
  if (!_layer) {
    _layer = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!_layer) return nullptr;
    SDL_SetTextureBlendMode(_layer, SDL_BLENDMODE_BLEND);
    _layerWidth = width;
    _layerHeight = height;
  }
  return _layer;
}

void FrameDrawer::BeginLayer(float alpha) {
  _layerAlpha = alpha;
  // The target is remembered before it is switched, so EndLayer can restore it whether it was the
  // window or a texture.
  _output = SDL_GetRenderTarget(_renderer);
  SDL_Texture* layer = LayerTexture();
  if (!layer || SDL_SetRenderTarget(_renderer, layer) != 0) {
    _alphaInColours = alpha;
    return;
  }
  _onLayer = true;
  SDL_RenderSetClipRect(_renderer, nullptr);
  // The texture still holds the last layer drawn on it; clearing to full transparency keeps those
  // pixels out of this one.
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
}

void FrameDrawer::EndLayer() {
  // Reset before the early return, because a layer that fell back to colours has no texture to
  // copy but must not fade the commands after it.
  _alphaInColours = 1;
  if (!_onLayer) return;
  _onLayer = false;
  SDL_SetRenderTarget(_renderer, _output);
  // The clip of the layer's last command would otherwise cut the copy.
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetTextureAlphaMod(_layer, Channel(_layerAlpha));
  SDL_RenderCopy(_renderer, _layer, nullptr, nullptr);
}

void FrameDrawer::SetClip(const std::optional<Engine::PixelRect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  // Rounded outwards so partly covered pixels stay visible: x 10.4 with width 5.2 spans 10 to 16.
  const int left = static_cast<int>(std::floor(clip->x)), top = static_cast<int>(std::floor(clip->y));
  const int right = static_cast<int>(std::ceil(clip->x + clip->width));
  const int bottom = static_cast<int>(std::ceil(clip->y + clip->height));
  // An empty clip rectangle would mean "no clip" to SDL; one pixel off screen draws nothing instead.
  const SDL_Rect rect =
      right > left && bottom > top ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(_renderer, &rect);
}

void FrameDrawer::DrawMesh(const Engine::Mesh& mesh) {
  _vertices.clear();
  _vertices.reserve(mesh.vertices.size());
  // Vertices come in runs of one colour (a shape part's triangles): each run's colour is converted once.
  Engine::Color last = Engine::Color::clear();
  SDL_Color converted = ToSdl(last);
  for (const Engine::Vertex& vertex : mesh.vertices) {
    if (vertex.color != last) {
      last = vertex.color;
      // `last` keeps the colour without the layer's alpha, so the comparison with the next vertex
      // still matches within a run.
      converted = ToSdl(last.WithAlpha(last.a * _alphaInColours));
    }
    _vertices.push_back({{vertex.position.x, vertex.position.y}, converted, {0, 0}});
  }
  SetClip(mesh.clip);
  // A mesh marked opaque still needs blending when a layer's alpha is carried in its colours.
  const bool opaque = mesh.opaque && _alphaInColours >= 1;
  SDL_SetRenderDrawBlendMode(_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), mesh.indices.data(),
                     static_cast<int>(mesh.indices.size()));
}

int FrameDrawer::FittingPixels(const Engine::Label& label, int pixels) {
  std::string line;
  for (const Engine::TextRun& run : label.runs) line += run.text;
  const float room = std::floor(label.box.width);
  // Text widths grow about in proportion with the size, not exactly: step down until the line fits.
  for (int width = _text.Measure(line, pixels, label.bold); pixels > 1 && static_cast<float>(width) > room;
       width = _text.Measure(line, pixels, label.bold)) {
    // The proportional guess jumps close to the answer: 40 pixels measuring 160 in a room of 100
    // gives 25. Taking at least one pixel off each time makes the loop end even when the guess
    // does not shrink, and 1 is the floor.
    pixels = std::max(1, std::min(pixels - 1, static_cast<int>(static_cast<float>(pixels) * room / static_cast<float>(width))));
  }
  return pixels;
}

void FrameDrawer::DrawLabel(const Engine::Label& label) {
  int pixels = std::max(1, static_cast<int>(std::lround(label.fontPixels)));
  if (label.shrinkToFit) pixels = FittingPixels(label, pixels);
  auto measure = [&](const std::string& text) { return _text.Measure(text, pixels, label.bold); };
  const std::vector<TextLine> lines = LayOutText(label.runs, static_cast<int>(std::floor(label.box.width)), measure);
  const float lineHeight = static_cast<float>(_text.LineHeight(pixels, label.bold));
  const auto vertical = static_cast<int>(label.alignment.vertical);      // Top, Middle, Bottom
  const auto horizontal = static_cast<int>(label.alignment.horizontal);  // Left, Center, Right
  float y = Aligned(label.box.y, label.box.height, lineHeight * static_cast<float>(lines.size()), vertical);
  float x = label.box.x;
  SetClip(label.clip);
  for (const TextLine& line : lines) {
    x = Aligned(label.box.x, label.box.width, static_cast<float>(line.width), horizontal);
    for (const TextPiece& piece : line.pieces) {
      // The texture is fetched by piece colour, while the alpha is set on it at each draw, so a
      // use of the same texture does not inherit an earlier alpha.
      const TextCache::Texture texture = _text.Get(piece.text, pixels, label.bold, piece.color);
      if (texture.texture) {
        SDL_SetTextureAlphaMod(texture.texture, Channel(piece.color.a * _alphaInColours));
        const SDL_FRect where{x, y, static_cast<float>(texture.width), static_cast<float>(texture.height)};
        SDL_RenderCopyF(_renderer, texture.texture, nullptr, &where);
      }
      // Moves on even when there is no texture, so the pieces after it keep their laid-out places.
      x += static_cast<float>(piece.width);
    }
    y += lineHeight;
  }
  if (label.caret) {
    const Engine::Color color = label.runs.empty() ? Engine::Color::white() : label.runs.back().color;
    const SDL_Color c = ToSdl(color);
    const float width = std::max(1.0f, std::round(label.fontPixels / 14));
    // After the loop x is the end of the last line and y is one line below it, so going back one
    // line height puts the caret right behind the last text.
    const SDL_FRect caret{x + 1, y - lineHeight, width, lineHeight};
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(_renderer, &caret);
  }
}

}  // namespace Frontend
