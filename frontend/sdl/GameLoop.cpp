/*
 * Drives the game in a window, one pass of the loop per frame. Each pass sets the screen size,
 * feeds the window's events through WindowState to the input, steps the runtime, draws and
 * presents the result, then lets FramePacer wait. WindowState also picks the rate to wait for and
 * tells the engine when focus is lost. A quit from the window ends the loop before the game's
 * step, a quit from the game before drawing.
 */
#include "frontend/sdl/GameLoop.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderList.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/Screenshot.h"
#include "frontend/sdl/SdlInput.h"

namespace Frontend {

namespace {
// Holds frames to a rate: waits out what is left of each frame's share of a second.
class FramePacer {
 public:
  // Each deadline is the last one plus a period, not now plus a period, so uneven work does not
  // slow the pace. With a period of 16 ticks and a deadline of 1000, a call at 1010 waits until
  // 1016; a call at 1030 is too late and waits until 1046. The rate must be above 0, as it
  // divides.
  void Wait(int framesPerSecond) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / static_cast<Uint64>(framesPerSecond);
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a long stall (a dragged window, a breakpoint) the pace starts over instead of catching up.
    _next = now > _next + period ? now + period : _next + period;
    const Uint64 left = _next > now ? _next - now : 0;
    // The delay is cut to whole milliseconds, but the deadline keeps the exact ticks, so the loss
    // does not add up.
    if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000 / frequency));
  }

 private:
  Uint64 _next = SDL_GetPerformanceCounter();
};

struct WindowState {
  bool quit = false;
  bool minimised = false;
  bool focused = true;

  void Handle(const SDL_Event& event, Window& window, SdlInput& input) {
    switch (event.type) {
      case SDL_QUIT:
        quit = true;
        return;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimised = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimised = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            break;
        }
        // The game pauses a battle and mutes while the window is away.
        Engine::Screen::SetFocused(focused && !minimised);
        break;
      case SDL_KEYDOWN:
        // F11 returns early and never reaches the game's input; repeats from a held key are
        // swallowed without toggling again.
        if (event.key.keysym.sym == SDLK_F11) {
          if (event.key.repeat == 0) window.ToggleFullscreen();
          return;
        }
        break;
    }
    input.Handle(event);
  }

  // The game's target frame rate, when it sets one, may only lower the cap.
  int FrameRate() const {
    if (minimised) return FrameRates::MINIMISED;
    if (!focused) return FrameRates::UNFOCUSED;
    const int target = Engine::Time::targetFrameRate();
    // A target of 30 gives 30 and one of 120 gives 60; 0 or less means no target.
    return target > 0 ? std::min(target, FrameRates::FOCUSED) : FrameRates::FOCUSED;
  }
};
}  // namespace

int RunGameLoop(Engine::Runtime& runtime, Window& window, const LoopSettings& settings) {
  TextCache text(window.renderer());
  FrameDrawer drawer(window.renderer(), text);
  FramePacer pacer;
  WindowState state;
  SdlInput input;
  FrameLog* log = settings.frameLog;
  for (int frame = 1; !settings.frames || frame <= *settings.frames; ++frame) {
    if (log) log->FrameBegun();
    const Window::Size output = window.OutputSize();
    Engine::Screen::SetSize(output.width, output.height);
    input.SetPixelDensity(window.PixelDensity());
    SDL_Event event;
    while (SDL_PollEvent(&event)) state.Handle(event, window, input);
    if (state.quit) break;

    if (settings.beforeFrame) settings.beforeFrame();
    runtime.Frame();
    input.SyncTextInput();
    if (Engine::Application::quitRequested()) break;
    if (log) log->GameDone();

    if (!state.minimised) {
      drawer.Draw(Engine::BuildRenderList(runtime.world()));
      text.EndFrame();
      if (log) log->DrawDone();
      const bool lastFrame = settings.frames && frame == *settings.frames;
      if (settings.screenshot &&
          (lastFrame || Engine::Time::realtimeSinceStartup() >= settings.screenshotAfterSeconds)) {
        if (const auto error = SaveScreenshot(window.renderer(), *settings.screenshot)) {
          Engine::Log::Error(*error);
          return 1;
        }
        Engine::Log::Info("screenshot written to " + settings.screenshot->string());
        return 0;
      }
      SDL_RenderPresent(window.renderer());
    }
    // Logged before the pacer's wait, so that waiting does not count as work.
    if (log) log->FrameDone(frame, runtime.scenes().GetActiveScene().buildIndex, !state.minimised);
    pacer.Wait(state.FrameRate());
  }
  // A saved screenshot has already returned from inside the loop, so a path still set here means
  // none was written.
  if (settings.screenshot) {
    Engine::Log::Error("no screenshot: the window was closed before it was drawn");
    return 1;
  }
  return 0;
}

}  // namespace Frontend
