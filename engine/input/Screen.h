#pragma once

namespace Engine {

// The size of the window the game is drawn into, in pixels, set by the front end. Screen positions everywhere
// in the engine (touches, cameras, canvases) are pixels with the origin at the bottom-left corner and y pointing
// up; a front end whose window system counts y downwards flips it (y = height - windowY).
class Screen {
 public:
  static int width() { return _width; }
  static int height() { return _height; }
  // A size that is not positive in both directions is refused: the screen keeps its size and false is given.
  static bool SetSize(int width, int height);
  // Whether the window has the keyboard focus (and is shown); the front end tells. Always true headless.
  static bool focused() { return _focused; }
  static void SetFocused(bool focused) { _focused = focused; }

  static constexpr int DEFAULT_WIDTH = 1920;
  static constexpr int DEFAULT_HEIGHT = 1080;

 private:
  static inline int _width = DEFAULT_WIDTH;
  static inline int _height = DEFAULT_HEIGHT;
  static inline bool _focused = true;
};

}  // namespace Engine
