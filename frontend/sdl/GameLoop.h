#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/runtime/Runtime.h"
#include "frontend/sdl/FrameLog.h"
#include "frontend/sdl/Window.h"

namespace Frontend {

struct LoopSettings {
  // Written once this much real time has passed (or at the last of `frames`), then the loop ends.
  std::optional<std::filesystem::path> screenshot;
  double screenshotAfterSeconds = 0;
  std::optional<int> frames;  // the loop ends after this many frames
  std::function<void()> beforeFrame;  // when given, runs before each frame, after the window's events
  FrameLog* frameLog = nullptr;       // when given, each frame's work time is written to it
};

// The frame rates a window calls for.
struct FrameRates {
  static constexpr int FOCUSED = 60;    // also with vsync, which may be faster; a lower target frame rate holds
  static constexpr int UNFOCUSED = 15;  // another window has the keyboard
  static constexpr int MINIMISED = 10;  // nothing is drawn
};

// Runs the runtime's frames and draws each into the window until the window is closed, the game asks to quit
// (Engine::Application::Quit), the screenshot is written or the frames have run. Before each frame the engine's Screen takes the renderer's output size and the
// window's events go to the engine's input (pointer, bound keys, typing); F11 switches fullscreen. Gives the
// program's exit status: 1 when a screenshot was asked for and none was written.
int RunGameLoop(Engine::Runtime& runtime, Window& window, const LoopSettings& settings);

}  // namespace Frontend
