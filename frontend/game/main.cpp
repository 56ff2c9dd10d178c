// The game's program: reads the command line, prepares the data folder, the random generator and the sound
// clips, then runs the scenes in a window (real clock, sound, input) or headless (manual clock, nothing opened).
#include <cstdio>
#include <exception>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "frontend/demo/DemoScene.h"
#include "frontend/game/ClipRegistry.h"
#include "frontend/game/HeadlessRun.h"
#include "frontend/options/ProgramOptions.h"
#include "frontend/sdl/GameLoop.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/Window.h"
#include "game/content/ContentFolder.h"

namespace {
using Frontend::ProgramOptions;

// Registers the scenes to play and loads the first.
void LoadScenes(Engine::Runtime& runtime) {
  Frontend::Demo::RegisterDemoScene(runtime.scenes());
  runtime.scenes().LoadScene(Frontend::Demo::DEMO_SCENE);
}

int RunWindowed(const ProgramOptions& options) {
  Frontend::SdlSession session(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  Frontend::Window window(Frontend::Window::Settings{});
  Engine::Runtime runtime(Engine::Runtime::ClockKind::Real);
  LoadScenes(runtime);
  Frontend::LoopSettings loop;
  loop.screenshot = options.screenshot;
  loop.screenshotAfterSeconds = options.after;
  loop.frames = options.frames;
  return Frontend::RunGameLoop(runtime, window, loop);
}

int RunHeadless(const ProgramOptions& options) {
  Engine::Runtime runtime(Engine::Runtime::ClockKind::Manual);
  LoadScenes(runtime);
  return Frontend::RunHeadless(runtime, options);
}

int Run(const ProgramOptions& options) {
  if (options.dataDir) Engine::DataFolder::SetOverride(*options.dataDir);
  std::error_code folderError;
  const auto folder = Engine::DataFolder::Path(folderError);
  if (folderError) {
    std::fprintf(stderr, "valdrenn: cannot use the data folder %s: %s\n", folder.string().c_str(),
                 folderError.message().c_str());
    return 1;
  }
  if (options.seed) {
    Engine::Random::InitState(*options.seed);
  } else {
    Engine::Random::SeedFromSystem();
  }
  Frontend::RegisterCatalogueClips(Valdrenn::Content::ContentFolder() / "sounds.json");
  return options.headless ? RunHeadless(options) : RunWindowed(options);
}
}  // namespace

int main(int argc, char** argv) {
  const Frontend::ParsedOptions parsed = Frontend::ParseProgramOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "valdrenn: %s\n%s", parsed.error.c_str(), Frontend::ProgramUsage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", Frontend::ProgramUsage().c_str());
    return 0;
  }
  try {
    return Run(parsed.options);
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("valdrenn: ") + error.what());
    return 1;
  }
}
