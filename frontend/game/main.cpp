// The game's program: reads the command line, prepares the data folder, the random generator, the sound clips and
// the cloud, then runs the scenes in a window (real clock, sound, input) or headless (manual clock, nothing opened).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/LocalStore.h"
#include "frontend/demo/DemoScene.h"
#include "frontend/game/ClipRegistry.h"
#include "frontend/game/HeadlessRun.h"
#include "frontend/options/ProgramOptions.h"
#include "frontend/script/InputScript.h"
#include "frontend/sdl/FrameLog.h"
#include "frontend/sdl/GameLoop.h"
#include "frontend/sdl/SdlAudio.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/Window.h"
#include "frontend/sound/SoundCatalog.h"
#include "game/content/ContentFolder.h"
#include "game/scenes/Scenes.h"
#include "services/cloud/Cloud.h"
#include "services/cloud/RemoteCloud.h"

namespace {
using Frontend::ProgramOptions;

constexpr std::chrono::milliseconds WINDOW_SETTLE{4};  // the most an await in the window waits for the cloud

// What a run plays: the game's scenes on the cloud (which must outlive them), or the demo without one.
struct Play {
  const ProgramOptions& options;
  Frontend::FrameLog::Clock::time_point started;  // when the program began
  const std::vector<Frontend::SoundRecipe>& sounds;
  Services::CloudServices* cloud;
  Frontend::InputScriptPlayer* script;  // null without an input script

  // Registers the scenes and loads the first.
  void LoadScenes(Engine::Runtime& runtime) const {
    if (!cloud) {
      Frontend::Demo::RegisterDemoScene(runtime.scenes());
      runtime.scenes().LoadScene(Frontend::Demo::DEMO_SCENE);
      return;
    }
    Valdrenn::Scenes::RegisterScenes(runtime.scenes(), *cloud, {.showFrameRate = options.showFps});
    runtime.scenes().LoadScene(Valdrenn::Scenes::STARTUP_SCENE);
  }
};

// Without a sound device the game goes on silent.
std::unique_ptr<Frontend::SdlAudio> OpenSound(const std::vector<Frontend::SoundRecipe>& sounds) {
  try {
    return std::make_unique<Frontend::SdlAudio>(sounds);
  } catch (const std::runtime_error& error) {
    Engine::Log::Error(std::string("no sound: ") + error.what());
    return nullptr;
  }
}

int RunWindowed(const Play& play) {
  std::optional<Frontend::FrameLog> frameLog;
  if (play.options.frameLog) frameLog.emplace(*play.options.frameLog, play.started);
  Frontend::SdlSession session(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  Frontend::Window window(Frontend::Window::Settings{});
  Engine::SilentAudioBackend silence;  // without a device nothing is heard, and nothing is kept either
  const std::unique_ptr<Frontend::SdlAudio> audio = OpenSound(play.sounds);
  if (!audio) Engine::Audio::SetBackend(&silence);
  Engine::Runtime runtime(Engine::Runtime::ClockKind::Real);
  // An await of a cloud operation first gives it a few milliseconds, well within a frame: the start-up's steps,
  // whose answers mostly come that fast, then go on in the frame they are asked in instead of one frame each.
  if (play.cloud) {
    runtime.scheduler().SetSettle([cloud = play.cloud] { cloud->SettleFor(WINDOW_SETTLE); });
  }
  play.LoadScenes(runtime);
  Frontend::LoopSettings loop;
  loop.screenshot = play.options.screenshot;
  loop.screenshotAfterSeconds = play.options.after;
  loop.frames = play.options.frames;
  loop.beforeFrame = [script = play.script] {
    if (script) script->BeforeFrame();
  };
  loop.frameLog = frameLog ? &*frameLog : nullptr;
  return Frontend::RunGameLoop(runtime, window, loop);
}

// Headless frames race ahead of real time, so before each one (and before an await of an operation decides) the
// cloud finishes what was started, and a frame's outcome never depends on the machine's speed. An injected delay
// is thus waited out in real time between two frames and never reaches a watchdog. The script's input for the
// frame comes after.
std::function<void()> HeadlessBeforeFrame(const Play& play) {
  if (!play.cloud && !play.script) return {};
  return [cloud = play.cloud, script = play.script] {
    if (cloud) cloud->Settle();
    if (script) script->BeforeFrame();
  };
}

int RunHeadless(const Play& play) {
  Engine::Runtime runtime(Engine::Runtime::ClockKind::Manual);
  if (play.cloud) runtime.scheduler().SetSettle([cloud = play.cloud] { cloud->Settle(); });
  play.LoadScenes(runtime);
  return Frontend::RunHeadless(runtime, play.options, HeadlessBeforeFrame(play));
}

// The cloud of a run, with its injected faults: the profile server at --cloud URL (else $VALDRENN_CLOUD_URL),
// or the embedded database in the data folder. Nothing, and the reason, for a bad address or fault option.
template <class Backend>
std::unique_ptr<Services::CloudServices> WithFaults(std::unique_ptr<Backend> cloud,
                                                    const std::optional<std::string>& faults, std::string& error) {
  if (faults) {
    if (std::optional<std::string> refused = cloud->faults().Apply(*faults)) {
      error = *refused;
      return nullptr;
    }
  }
  return cloud;
}

std::unique_ptr<Services::CloudServices> OpenCloud(const ProgramOptions& options,
                                                   const std::optional<std::string>& faults, std::string& error) {
  const char* fromEnvironment = std::getenv("VALDRENN_CLOUD_URL");
  const std::optional<std::string> url =
      options.cloudUrl ? options.cloudUrl
                       : (fromEnvironment && *fromEnvironment ? std::optional<std::string>(fromEnvironment) : std::nullopt);
  if (!url) return WithFaults(std::make_unique<Services::Cloud>(), faults, error);
  try {
    return WithFaults(std::make_unique<Services::RemoteCloud>(
                          *url, Engine::DataFolder::Path() / Services::AccountFile::FILE_NAME),
                      faults, error);
  } catch (const std::invalid_argument& refused) {
    error = refused.what();
    return nullptr;
  }
}

int Run(const ProgramOptions& options, const std::optional<std::string>& cloudFaults,
        Frontend::FrameLog::Clock::time_point started) {
  if (options.dataDir) Engine::DataFolder::SetOverride(*options.dataDir);
  std::error_code folderError;
  const auto folder = Engine::DataFolder::Path(folderError);
  if (folderError) {
    std::fprintf(stderr, "valdrenn: cannot use the data folder %s: %s\n", folder.string().c_str(),
                 folderError.message().c_str());
    return 1;
  }
  // One game (or maintenance command) at a time on a data folder: a second copy says so and goes.
  std::string lockError;
  const std::optional<Engine::DataFolderLock> lock = Engine::DataFolderLock::Take(lockError);
  if (!lock) {
    std::fprintf(stderr, "valdrenn: %s\n", lockError.c_str());
    if (!options.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Valdrenn", lockError.c_str(), nullptr);
    return 1;
  }
  // The store's last writes land while the data folder is still this game's, however the game ends (made after
  // the lock, so it goes first).
  struct StoreFlush {
    ~StoreFlush() { Engine::LocalStore::Flush(); }
  } const flushBeforeUnlock;
  if (options.seed) {
    Engine::Random::InitState(*options.seed);
  } else {
    Engine::Random::SeedFromSystem();
  }
  const std::vector<Frontend::SoundRecipe> sounds =
      Frontend::ReadSoundCatalog(Valdrenn::Content::ContentFolder() / "sounds.json");
  Frontend::RegisterClips(sounds);

  std::unique_ptr<Services::CloudServices> cloud;
  if (!options.demo) {
    std::string error;
    cloud = OpenCloud(options, cloudFaults, error);
    if (!cloud) {
      std::fprintf(stderr, "valdrenn: %s\n", error.c_str());
      return 2;
    }
  }
  std::optional<Frontend::InputScriptPlayer> script;
  if (options.inputScript) {
    Frontend::ParsedScript parsed = Frontend::ReadInputScript(*options.inputScript);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "valdrenn: %s\n", parsed.error.c_str());
      return 2;
    }
    script.emplace(std::move(parsed.steps));
  }
  const Play play{options, started, sounds, cloud.get(), script ? &*script : nullptr};
  return options.headless ? RunHeadless(play) : RunWindowed(play);
}
}  // namespace

int main(int argc, char** argv) {
  const auto started = Frontend::FrameLog::Clock::now();
  const Frontend::ParsedOptions parsed = Frontend::ParseProgramOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "valdrenn: %s\n%s", parsed.error.c_str(), Frontend::ProgramUsage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", Frontend::ProgramUsage().c_str());
    return 0;
  }
  // The game's log lines go to its log file; the terminal shows only what the player asked for, and why the game
  // could not start or had to stop.
  Engine::Log::EchoToTerminal(false);
  try {
    return Run(parsed.options, Services::CloudFaultsOption(argc, argv), started);
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("valdrenn: ") + error.what());
    std::fprintf(stderr, "valdrenn: %s\n", error.what());
    return 1;
  }
}
