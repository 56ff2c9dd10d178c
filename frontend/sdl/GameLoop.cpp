/*
 * Runs the windowed game one frame per call: window size and events first, then the optional hook,
 * the engine's step, drawing, and either a screenshot or a present. Every way of ending goes
 * through End, which stores the exit status and makes later calls return false without doing
 * anything. Window events also maintain the minimised and focus flags, which decide whether a
 * frame is drawn and what rate the caller is asked to keep.
 */
#include "frontend/sdl/GameLoop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderList.h"
#include "frontend/sdl/Screenshot.h"

namespace Frontend {

// The drawer holds a reference to the text cache, so `_text` has to stay declared before `_drawer`
// in the class.
GameLoop::GameLoop(Engine::Runtime& runtime, Window& window, LoopSettings settings)
    : _runtime(runtime),
      _window(window),
      _settings(std::move(settings)),
      _text(window.renderer()),
      _drawer(window.renderer(), _text) {}

bool GameLoop::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: _minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: _minimised = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: _focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: _focused = false; break;
      }
      // The game pauses a battle and mutes while the window is away.
      Engine::Screen::SetFocused(_focused && !_minimised);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {
        // Holding the key sends repeats, which would flip the window back and forth. They are
        // still swallowed here, so the game's input gets no F11 press.
        if (event.key.repeat == 0) _window.ToggleFullscreen();
        return true;
      }
      break;
  }
  _input.Handle(event);
  return true;
}

bool GameLoop::End(int status) {
  _status = status;
  _ended = true;
  return false;
}

bool GameLoop::EndUndrawn(const char* why) {
  if (!_settings.screenshot) return End(0);
  Engine::Log::Error(std::string("no screenshot: ") + why);
  return End(1);
}

bool GameLoop::Frame() {
  if (_ended) return false;
  // Checked before counting: with `frames` at 3, three calls run and the fourth ends the loop.
  if (_settings.frames && _frame == *_settings.frames) return EndUndrawn("its frames ran out before one was drawn");
  ++_frame;
  FrameLog* log = _settings.frameLog;
  if (log) log->FrameBegun();
  const Window::Size output = _window.OutputSize();
  Engine::Screen::SetSize(output.width, output.height);
  _input.SetPixelDensity(_window.PixelDensity());
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) open = Handle(event) && open;
  if (!open) return EndUndrawn("the window was closed before it was drawn");

  if (_settings.beforeFrame) _settings.beforeFrame();
  _runtime.Frame();
  _input.SyncTextInput();
  if (Engine::Application::quitRequested()) return EndUndrawn("the game ended before it was drawn");
  if (log) log->GameDone();

  if (!_minimised) {
    _drawer.Draw(Engine::BuildRenderList(_runtime.world()));
    _text.EndFrame();
    if (log) log->DrawDone();
    const bool lastFrame = _settings.frames && _frame == *_settings.frames;
    if (_settings.screenshot &&
        (lastFrame || Engine::Time::realtimeSinceStartup() >= _settings.screenshotAfterSeconds)) {
      // Read before presenting, since SDL does not keep the drawn picture valid after a present.
      if (const auto error = SaveScreenshot(_window.renderer(), *_settings.screenshot)) {
        Engine::Log::Error(*error);
        return End(1);
      }
      Engine::Log::Info("screenshot written to " + _settings.screenshot->string());
      return End(0);
    }
    SDL_RenderPresent(_window.renderer());
  }
  if (log) log->FrameDone(_frame, _runtime.scenes().GetActiveScene().buildIndex, !_minimised);
  return true;
}

int GameLoop::FrameRate() const {
  if (_minimised) return FrameRates::MINIMISED;
  if (!_focused) return FrameRates::UNFOCUSED;
  // The game's target frame rate, when it sets one, may only lower the cap.
  const int target = Engine::Time::targetFrameRate();
  // A target of 30 gives 30, 120 gives 60, and zero or less means no target and gives 60. The
  // result is thus at least 1, which matters to a pacer that divides by it.
  return target > 0 ? std::min(target, FrameRates::FOCUSED) : FrameRates::FOCUSED;
}

}  // namespace Frontend
