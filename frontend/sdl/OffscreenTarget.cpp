/*
 * Provides a software renderer that draws into a surface in memory, and reads the result back as
 * single pixels or a whole picture. The surface must outlive the renderer that draws into it.
 */
#include "frontend/sdl/OffscreenTarget.h"

#include <cstring>

#include "frontend/sdl/SdlError.h"

namespace Frontend {

OffscreenTarget::OffscreenTarget(int width, int height) {
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!_surface) throw SdlError("cannot make an offscreen picture");
  _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (!_renderer) {
    const auto error = SdlError("cannot make a software renderer");
    // The destructor does not run when a constructor throws, so the surface is freed here.
    SDL_FreeSurface(_surface);
    throw error;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

OffscreenTarget::~OffscreenTarget() {
  SDL_DestroyRenderer(_renderer);
  SDL_FreeSurface(_surface);
}

Uint32 OffscreenTarget::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
  const auto* row = static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
  const Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;  // RGBA32: bytes in r, g, b, a order
  // Red ends up in the top byte whatever the machine's byte order: opaque red is 0xFF0000FF.
  return static_cast<Uint32>(p[0]) << 24 | static_cast<Uint32>(p[1]) << 16 | static_cast<Uint32>(p[2]) << 8 | p[3];
}

RgbaImage OffscreenTarget::Picture() const {
  RgbaImage image{_surface->w, _surface->h, {}};
  image.pixels.resize(static_cast<std::size_t>(_surface->w) * static_cast<std::size_t>(_surface->h) * 4);
  for (int y = 0; y < _surface->h; ++y) {
    // Rows are copied one by one because the surface's pitch may be more than width times 4, while
    // the image has no padding.
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_surface->w) * 4,
                static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch,
                static_cast<std::size_t>(_surface->w) * 4);
  }
  return image;
}

}  // namespace Frontend
