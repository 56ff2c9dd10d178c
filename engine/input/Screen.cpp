/*
 * Changes the shared screen size only when both dimensions are positive.
 */
#include "engine/input/Screen.h"

namespace Engine {

bool Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  _width = width;
  _height = height;
  return true;
}

}  // namespace Engine
