/*
 * Appends SDL's current error text to the caller's phrase, so call it before another SDL call can
 * replace that text.
 */
#include "frontend/sdl/SdlError.h"

#include <SDL.h>

namespace Frontend {

std::runtime_error SdlError(const std::string& doing) { return std::runtime_error(doing + ": " + SDL_GetError()); }

}  // namespace Frontend
