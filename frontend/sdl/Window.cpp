/*
 * Opens an SDL window with a renderer and measures it both in screen units and in output pixels.
 * The constructor either leaves both pointers set or throws, so the other methods use them
 * unchecked.
 */
#include "frontend/sdl/Window.h"

#include <SDL.h>

#include "engine/log/Log.h"
#include "frontend/sdl/SdlError.h"

namespace Frontend {

Window::Window(const Settings& settings) {
  _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) throw SdlError("cannot open the window");
  _renderer =
      SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!_renderer) {
    Engine::Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "); trying any renderer");
    _renderer = SDL_CreateRenderer(_window, -1, 0);
  }
  if (!_renderer) {
    // The error is built before the window goes, while SDL still holds the renderer's message. A
    // throwing constructor runs no destructor, so the window is destroyed here.
    const auto error = SdlError("cannot make a renderer");
    SDL_DestroyWindow(_window);
    throw error;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(_renderer, &info) == 0) {
    // Read back from the renderer because the second attempt asks for no vsync; if the query
    // fails, the flag stays false.
    _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Engine::Log::Info(std::string("renderer: ") + info.name + (_vsync ? ", vsync" : ", no vsync"));
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

Window::~Window() {
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
}

Window::Size Window::OutputSize() const {
  Size size;
  if (SDL_GetRendererOutputSize(_renderer, &size.width, &size.height) != 0) {
    SDL_GetWindowSize(_window, &size.width, &size.height);
  }
  return size;
}

float Window::PixelDensity() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(_window, &width, &height);
  // An output 2560 wide in a window 1280 wide gives 2. A width of 0 gives 1 instead of a division
  // by zero.
  return width > 0 ? static_cast<float>(OutputSize().width) / static_cast<float>(width) : 1.0f;
}

void Window::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Engine::Log::Error(std::string("cannot switch fullscreen: ") + SDL_GetError());
  }
}

}  // namespace Frontend
