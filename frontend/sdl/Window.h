#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace Frontend {

// The game's resizable window and the renderer that draws into it. Drawing happens in output pixels, which on a
// HiDPI display are more than the window's size in screen units.
class Window {
 public:
  struct Settings {
    std::string title = "Valdrenn";
    int width = 1280, height = 720;  // screen units
    bool vsync = true;               // presenting waits for the display's refresh
  };

  // Needs SDL's video part started. Asks for an accelerated renderer (with vsync when set) and, where there is none
  // (dummy and virtual displays), for any renderer at all. Throws std::runtime_error with SDL's message when neither
  // the window nor a renderer can be made.
  explicit Window(const Settings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* window() const { return _window; }
  SDL_Renderer* renderer() const { return _renderer; }
  // Whether presenting waits for the display's refresh.
  bool vsync() const { return _vsync; }

  struct Size {
    int width = 0, height = 0;
  };
  Size OutputSize() const;
  // Output pixels per screen unit of the window (2 on a typical HiDPI display), for pointer positions.
  float PixelDensity() const;

  // Between a window and the whole screen (F11).
  void ToggleFullscreen();

 private:
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  bool _vsync = false;
};

}  // namespace Frontend
