/*
 * Steps the runtime in a plain loop until the frame limit, a quit request or the picture time is
 * reached, then draws at most one picture and prints the status. SDL is used for the picture
 * alone, after the last step, so a run without a screenshot never starts a session here.
 */
#include "frontend/game/HeadlessRun.h"

#include <climits>
#include <cstdio>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderList.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/SdlSession.h"

namespace Frontend {

namespace {
// Flags of 0 ask for no SDL subsystem. The session is declared first and the text cache last, so
// they are destroyed in the reverse order, the session after what was built on it.
int DrawPicture(Engine::Runtime& runtime, const std::filesystem::path& file) {
  SdlSession session(0);
  OffscreenTarget target(HEADLESS_PICTURE_WIDTH, HEADLESS_PICTURE_HEIGHT);
  TextCache text(target.renderer());
  FrameDrawer(target.renderer(), text).Draw(Engine::BuildRenderList(runtime.world()));
  if (const auto error = WritePng(file, target.Picture())) {
    Engine::Log::Error(*error);
    return 1;
  }
  Engine::Log::Info("screenshot written to " + file.string());
  return 0;
}
}  // namespace

std::string StatusLine(Engine::Runtime& runtime, int frames) {
  const Engine::Scene& scene = runtime.scenes().GetActiveScene();
  // `snprintf` cuts the line at 255 characters, so a very long scene name shortens the line and
  // cannot overrun the buffer.
  char line[256];
  std::snprintf(line, sizeof line, "scene %d \"%s\", %d frames, game time %.2f s, time scale %g", scene.buildIndex,
                scene.name.c_str(), frames, static_cast<double>(Engine::Time::time()),
                static_cast<double>(Engine::Time::timeScale()));
  return line;
}

int RunHeadless(Engine::Runtime& runtime, const ProgramOptions& options, const std::function<void()>& beforeFrame) {
  // Set before the first frame, so the game runs at the size of the picture to come.
  if (options.screenshot) Engine::Screen::SetSize(HEADLESS_PICTURE_WIDTH, HEADLESS_PICTURE_HEIGHT);
  // With a screenshot and no `--frames`, the limit is in effect absent and the picture time ends
  // the loop.
  const int limit = options.frames.value_or(options.screenshot ? INT_MAX : DEFAULT_HEADLESS_FRAMES);
  const Engine::Ticks pictureAt = Engine::SecondsToTicks(options.after);
  int frames = 0;
  // With `--after` at 0 the time test holds at once; `frames > 0` still forces one step, so there
  // is a built frame to draw.
  while (frames < limit && !Engine::Application::quitRequested() &&
         !(options.screenshot && frames > 0 && Engine::Time::realTicks() >= pictureAt)) {
    if (beforeFrame) beforeFrame();
    runtime.Step();
    ++frames;
  }
  // A quit request ends the loop early but the picture is still drawn, and a failed picture still
  // leaves the status line to print.
  const int status = options.screenshot ? DrawPicture(runtime, *options.screenshot) : 0;
  std::printf("%s\n", StatusLine(runtime, frames).c_str());
  return status;
}

}  // namespace Frontend
