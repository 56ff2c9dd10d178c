#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/runtime/Runtime.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/SdlSession.h"

namespace Frontend::Testing {

// The pixel (0xRRGGBBAA) is within `tolerance` steps of the colour in every channel.
inline ::testing::AssertionResult PixelShows(std::uint32_t pixel, Engine::Color color, int tolerance) {
  const int channels[] = {int(pixel >> 24), int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF)};
  const float wanted[] = {color.r, color.g, color.b};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(channels[i] - static_cast<int>(wanted[i] * 255 + 0.5f)) > tolerance) {
      char shown[16];
      std::snprintf(shown, sizeof shown, "%08X", static_cast<unsigned>(pixel));
      return ::testing::AssertionFailure() << "the pixel is " << shown;
    }
  }
  return ::testing::AssertionSuccess();
}

// A runtime whose frames are drawn by the front end into an offscreen picture of the screen's size, through SDL's
// software renderer. A camera at the origin shows 10 world units from top to bottom.
class OffscreenScene : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 320, HEIGHT = 200;  // 20 pixels per world unit

  OffscreenScene() { Engine::Screen::SetSize(WIDTH, HEIGHT); }
  ~OffscreenScene() override { Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT); }

  // Resizes the screen and the picture (the canvas follows the screen).
  void Resize(int width, int height) {
    Engine::Screen::SetSize(width, height);
    target = std::make_unique<OffscreenTarget>(width, height);
    text = std::make_unique<TextCache>(target->renderer());
  }
  void Draw() {
    runtime.Step();
    FrameDrawer(target->renderer(), *text).Draw(Engine::BuildRenderList(runtime.world()));
    text->EndFrame();
  }
  // The pixel is within a few steps of the colour in every channel.
  ::testing::AssertionResult Shows(int x, int y, Engine::Color color) const {
    return PixelShows(target->Pixel(x, y), color, 3) << " at pixel (" << x << ", " << y << ")";
  }
  // Pixels in the rectangle (top-left origin) that differ from the background.
  int InkIn(int left, int top, int width, int height) const {
    int ink = 0;
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) ink += !Shows(x, y, Engine::RenderList::BACKGROUND);
    }
    return ink;
  }

  SdlSession session{0};
  std::unique_ptr<OffscreenTarget> target = std::make_unique<OffscreenTarget>(WIDTH, HEIGHT);
  std::unique_ptr<TextCache> text = std::make_unique<TextCache>(target->renderer());
  Engine::Runtime runtime;
  Engine::Camera& camera = runtime.world().CreateGameObject("camera").AddComponent<Engine::Camera>();
};

}  // namespace Frontend::Testing
