#pragma once
#include <SDL.h>

#include "frontend/sdl/PngFile.h"

namespace Frontend {

// A picture in memory with SDL's software renderer drawing into it: drawing without a window or a display
// (headless screenshots, tests). Throws std::runtime_error with SDL's message when it cannot be made.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return _renderer; }
  // The pixel at (x, y), counted from the top-left corner, as 0xRRGGBBAA.
  Uint32 Pixel(int x, int y) const;
  RgbaImage Picture() const;

 private:
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

}  // namespace Frontend
