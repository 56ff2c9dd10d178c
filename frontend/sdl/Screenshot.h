#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "frontend/sdl/PngFile.h"

struct SDL_Renderer;

namespace Frontend {

// What the renderer has drawn so far this frame (call it before presenting); nothing when it cannot be read.
std::optional<RgbaImage> ReadRenderer(SDL_Renderer* renderer);
// Writes that picture as a PNG; gives the error when it cannot.
std::optional<std::string> SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace Frontend
