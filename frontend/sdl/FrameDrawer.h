#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/RenderList.h"
#include "frontend/sdl/TextCache.h"

namespace Frontend {

// Draws a frame's render list with an SDL renderer, whose output is as many pixels as the engine's Screen: the
// background, then every command in order, meshes through SDL_RenderGeometry (opaque ones without blending, which
// costs more) and labels through the text cache.
class FrameDrawer {
 public:
  FrameDrawer(SDL_Renderer* renderer, TextCache& text) : _renderer(renderer), _text(text) {}

  void Draw(const Engine::RenderList& list);

 private:
  void DrawMesh(const Engine::Mesh& mesh);
  void DrawLabel(const Engine::Label& label);
  void SetClip(const std::optional<Engine::PixelRect>& clip);

  SDL_Renderer* _renderer;
  TextCache& _text;
  std::vector<SDL_Vertex> _vertices;
};

}  // namespace Frontend
