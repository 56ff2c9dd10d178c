/*
 * Copies the renderer's current output into an RgbaImage and, for a screenshot, hands that to
 * WritePng. A failed read leaves its reason in SDL_GetError, which SaveScreenshot puts in its
 * message.
 */
#include "frontend/sdl/Screenshot.h"

#include <SDL.h>

namespace Frontend {

std::optional<RgbaImage> ReadRenderer(SDL_Renderer* renderer) {
  RgbaImage image;
  if (SDL_GetRendererOutputSize(renderer, &image.width, &image.height) != 0 || image.width <= 0 || image.height <= 0) {
    return std::nullopt;
  }
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  // RGBA32 means the byte order red, green, blue, alpha on any machine, which is RgbaImage's
  // layout; the pitch of width * 4 leaves no gap between rows.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) {
    return std::nullopt;
  }
  return image;
}

std::optional<std::string> SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  const std::optional<RgbaImage> image = ReadRenderer(renderer);
  if (!image) return "cannot read the window's picture for " + file.string() + ": " + SDL_GetError();
  return WritePng(file, *image);
}

}  // namespace Frontend
