#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/runtime/Runtime.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/FrameLog.h"
#include "frontend/sdl/SdlInput.h"
#include "frontend/sdl/TextCache.h"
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

// The runtime's frames drawn into the window, one at a time. Before each frame the engine's Screen takes the
// renderer's output size and the window's events go to the engine's input (pointer, bound keys, typing); F11 switches
// fullscreen. The loop ends when the window is closed, the game asks to quit (Engine::Application::Quit), the
// screenshot is written or the frames have run. It does not pace itself: whoever runs its frames waits between them
// for FrameRate() (see Frames.h).
class GameLoop {
 public:
  GameLoop(Engine::Runtime& runtime, Window& window, LoopSettings settings);

  // Runs one frame; false once the loop has ended (that frame may have run nothing).
  bool Frame();
  // The program's exit status once the loop has ended: 1 when a screenshot was asked for and none was written.
  int status() const { return _status; }
  // Frames a second the loop calls for now: the game's target frame rate, at most FOCUSED, lower when out of focus or
  // minimised.
  int FrameRate() const;

 private:
  // Takes one of the window's events; false for the one that closes it.
  bool Handle(const SDL_Event& event);
  bool End(int status);
  // Ends the loop without its picture: status 1 (and why, in the log) when one was asked for.
  bool EndUndrawn(const char* why);

  Engine::Runtime& _runtime;
  Window& _window;
  LoopSettings _settings;
  TextCache _text;
  FrameDrawer _drawer;
  SdlInput _input;
  int _frame = 0;
  int _status = 0;
  bool _ended = false;
  bool _minimised = false;
  bool _focused = true;
};

}  // namespace Frontend
