#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/RenderList.h"
#include "frontend/sdl/TextCache.h"

namespace Frontend {

// Draws a frame's render list with an SDL renderer, whose output is as many pixels as the engine's Screen: the
// background, then every command in order, meshes through SDL_RenderGeometry (opaque ones without blending, which
// costs more) and labels through the text cache. A layer is drawn on a texture of the output's size, kept from
// frame to frame, then copied over the output at its alpha; a renderer that cannot draw on textures draws the
// layer's commands straight on the output with the layer's alpha in their colours instead.
class FrameDrawer {
 public:
  FrameDrawer(SDL_Renderer* renderer, TextCache& text) : _renderer(renderer), _text(text) {}
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  void Draw(const Engine::RenderList& list);

 private:
  void DrawMesh(const Engine::Mesh& mesh);
  void DrawLabel(const Engine::Label& label);
  // The largest size up to `pixels` at which the label's text, as one line, fits its box's width.
  int FittingPixels(const Engine::Label& label, int pixels);
  void SetClip(const std::optional<Engine::PixelRect>& clip);
  void BeginLayer(float alpha);
  void EndLayer();
  // The layer texture for the output's size; null when the renderer cannot draw on one.
  SDL_Texture* LayerTexture();

  SDL_Renderer* _renderer;
  TextCache& _text;
  std::vector<SDL_Vertex> _vertices;
  SDL_Texture* _layer = nullptr;
  int _layerWidth = 0, _layerHeight = 0;
  bool _onLayer = false;           // drawing on the layer texture
  float _layerAlpha = 1;           // of the open layer
  float _alphaInColours = 1;       // multiplies the commands' alpha: a layer's without a texture to draw it on
  SDL_Texture* _output = nullptr;  // the renderer's target before the layer
};

}  // namespace Frontend
