#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "frontend/sdl/Frames.h"
#include "frontend/sdl/GameLoop.h"

namespace Frontend {

namespace {

// The page's animation frames come at the display's rate, taken as 60 a second.
constexpr int DISPLAY_RATE = FrameRates::FOCUSED;

struct BrowserRun {
  std::unique_ptr<FrameSource> source;
  int frames = 0;
  int rate = DISPLAY_RATE;
};

// The run is over: it goes (the store's last writes, the cloud closed, SDL stopped) and the page hears the status.
void End(BrowserRun* run, int status) {
  emscripten_cancel_main_loop();
  delete run;
  EM_ASM(
      {
        if (Module.onGameEnded) Module.onGameEnded($0);
      },
      status);
}

// One animation frame of the page.
void Step(void* data) {
  auto* run = static_cast<BrowserRun*>(data);
  try {
    if (!run->source->Frame()) return End(run, run->source->status());
    if (++run->frames == 1)
      EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
      });
    // A lower rate (out of focus, or the game's target) skips animation frames.
    const int rate = run->source->FrameRate();
    if (rate != run->rate) {
      run->rate = rate;
      emscripten_set_main_loop_timing(EM_TIMING_RAF, std::max(1, DISPLAY_RATE / std::max(1, rate)));
    }
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("valdrenn: ") + error.what());
    End(run, 1);
  }
}

}  // namespace

int RunFrames(std::unique_ptr<FrameSource> source) {
  // The run lives on the heap from here to its last frame; main returns at once and the page's frames drive it.
  auto* run = new BrowserRun{std::move(source)};
  emscripten_set_main_loop_arg(Step, run, 0, false);
  return 0;
}

}  // namespace Frontend
