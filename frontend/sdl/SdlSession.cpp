/*
 * Starts SDL and then SDL_ttf, and stops them in reverse order. Objects that use either must be
 * gone before the session ends.
 */
#include "frontend/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

#include "frontend/sdl/SdlError.h"

namespace Frontend {

SdlSession::SdlSession(std::uint32_t subsystems) {
  if (SDL_Init(subsystems) != 0) throw SdlError("cannot start SDL");
  if (TTF_Init() != 0) {
    // SDL is stopped here because the destructor does not run after a throw.
    const std::runtime_error error("cannot start SDL_ttf: " + std::string(TTF_GetError()));
    SDL_Quit();
    throw error;
  }
}

SdlSession::~SdlSession() {
  TTF_Quit();
  SDL_Quit();
}

}  // namespace Frontend
