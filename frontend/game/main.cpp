// The game's program: reads the command line, prepares the data folder, the random generator, the sound clips and
// the cloud, then runs the scenes in a window (real clock, sound, input; in the browser, frame by frame as the page
// draws) or headless (manual clock, nothing opened).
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
#include "frontend/sdl/Frames.h"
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

// The store's last writes land while the data folder is still this game's, however the game ends.
struct StoreFlush {
  ~StoreFlush() { Engine::LocalStore::Flush(); }
};

// What every run holds, made in this order and undone in reverse: the data folder's lock, the store's last writes
// (made after the lock, so they land first), the sound clips, the cloud (which must outlive the scenes) and the
// input script.
struct Session {
  Session(const ProgramOptions& given, Frontend::FrameLog::Clock::time_point start, Engine::DataFolderLock taken)
      : options(given), started(start), lock(std::move(taken)) {}

  ProgramOptions options;
  Frontend::FrameLog::Clock::time_point started;  // when the program began
  Engine::DataFolderLock lock;
  StoreFlush flushBeforeUnlock;
  std::vector<Frontend::SoundRecipe> sounds;
  std::unique_ptr<Services::CloudServices> cloud;  // none for the demo
  std::optional<Frontend::InputScriptPlayer> script;

  // Registers the scenes and loads the first: the game's scenes on the cloud, or the demo without one.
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

// A run in a window, on the real clock, with sound and input: everything it holds is its own and on the heap, made
// in this order and undone in reverse, so that in the browser it outlives main (Frontend::RunFrames).
class WindowedRun final : public Frontend::FrameSource {
 public:
  explicit WindowedRun(std::unique_ptr<Session> session)
      : _session(std::move(session)),
        _frameLog(FrameLogOf(*_session)),
        _sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER),
        _window(Frontend::Window::Settings{}),
        _audio(OpenSound(_session->sounds)),
        _runtime(Engine::Runtime::ClockKind::Real),
        _loop(_runtime, _window, LoopOf(*_session, _frameLog.get())) {
    if (!_audio) Engine::Audio::SetBackend(&_silence);
    // An await of a cloud operation first gives it a few milliseconds, well within a frame: the start-up's steps,
    // whose answers mostly come that fast, then go on in the frame they are asked in instead of one frame each.
    if (Services::CloudServices* cloud = _session->cloud.get()) {
      _runtime.scheduler().SetSettle([cloud] { cloud->SettleFor(WINDOW_SETTLE); });
    }
    _session->LoadScenes(_runtime);
  }

  bool Frame() override { return _loop.Frame(); }
  int FrameRate() const override { return _loop.FrameRate(); }
  int status() const override { return _loop.status(); }

 private:
  static std::unique_ptr<Frontend::FrameLog> FrameLogOf(const Session& session) {
    if (!session.options.frameLog) return nullptr;
    return std::make_unique<Frontend::FrameLog>(*session.options.frameLog, session.started);
  }
  static Frontend::LoopSettings LoopOf(Session& session, Frontend::FrameLog* frameLog) {
    Frontend::LoopSettings loop;
    loop.screenshot = session.options.screenshot;
    loop.screenshotAfterSeconds = session.options.after;
    loop.frames = session.options.frames;
    loop.beforeFrame = [script = session.script ? &*session.script : nullptr] {
      if (script) script->BeforeFrame();
    };
    loop.frameLog = frameLog;
    return loop;
  }

  std::unique_ptr<Session> _session;
  std::unique_ptr<Frontend::FrameLog> _frameLog;
  Frontend::SdlSession _sdl;
  Frontend::Window _window;
  Engine::SilentAudioBackend _silence;  // without a device nothing is heard, and nothing is kept either
  std::unique_ptr<Frontend::SdlAudio> _audio;
  Engine::Runtime _runtime;
  Frontend::GameLoop _loop;
};

// Headless frames race ahead of real time, so before each one (and before an await of an operation decides) the
// cloud finishes what was started, and a frame's outcome never depends on the machine's speed. An injected delay
// is thus waited out in real time between two frames and never reaches a watchdog. The script's input for the
// frame comes after.
int RunHeadless(Session& session) {
  Engine::Runtime runtime(Engine::Runtime::ClockKind::Manual);
  Services::CloudServices* cloud = session.cloud.get();
  Frontend::InputScriptPlayer* script = session.script ? &*session.script : nullptr;
  if (cloud) runtime.scheduler().SetSettle([cloud] { cloud->Settle(); });
  session.LoadScenes(runtime);
  std::function<void()> beforeFrame;
  if (cloud || script) {
    beforeFrame = [cloud, script] {
      if (cloud) cloud->Settle();
      if (script) script->BeforeFrame();
    };
  }
  return Frontend::RunHeadless(runtime, session.options, beforeFrame);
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

// Prepares the data folder, the random generator, the sound clips, the cloud and the input script. Nothing, with
// the exit status, when the run cannot start (the reason has been told).
std::unique_ptr<Session> OpenSession(const ProgramOptions& options, const std::optional<std::string>& cloudFaults,
                                     Frontend::FrameLog::Clock::time_point started, int& status) {
  status = 1;
  if (options.dataDir) Engine::DataFolder::SetOverride(*options.dataDir);
  std::error_code folderError;
  const auto folder = Engine::DataFolder::Path(folderError);
  if (folderError) {
    std::fprintf(stderr, "valdrenn: cannot use the data folder %s: %s\n", folder.string().c_str(),
                 folderError.message().c_str());
    return nullptr;
  }
  // One game (or maintenance command) at a time on a data folder: a second copy says so and goes.
  std::string lockError;
  std::optional<Engine::DataFolderLock> lock = Engine::DataFolderLock::Take(lockError);
  if (!lock) {
    std::fprintf(stderr, "valdrenn: %s\n", lockError.c_str());
    if (!options.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Valdrenn", lockError.c_str(), nullptr);
    return nullptr;
  }
  auto session = std::make_unique<Session>(options, started, std::move(*lock));
  if (options.seed) {
    Engine::Random::InitState(*options.seed);
  } else {
    Engine::Random::SeedFromSystem();
  }
  session->sounds = Frontend::ReadSoundCatalog(Valdrenn::Content::ContentFolder() / "sounds.json");
  Frontend::RegisterClips(session->sounds);

  if (!options.demo) {
    std::string error;
    session->cloud = OpenCloud(options, cloudFaults, error);
    if (!session->cloud) {
      std::fprintf(stderr, "valdrenn: %s\n", error.c_str());
      status = 2;
      return nullptr;
    }
  }
  if (options.inputScript) {
    Frontend::ParsedScript parsed = Frontend::ReadInputScript(*options.inputScript);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "valdrenn: %s\n", parsed.error.c_str());
      status = 2;
      return nullptr;
    }
    session->script.emplace(std::move(parsed.steps));
  }
  status = 0;
  return session;
}

int Run(const ProgramOptions& options, const std::optional<std::string>& cloudFaults,
        Frontend::FrameLog::Clock::time_point started) {
  int status = 0;
  std::unique_ptr<Session> session = OpenSession(options, cloudFaults, started, status);
  if (!session) return status;
  if (options.headless) return RunHeadless(*session);
  return Frontend::RunFrames(std::make_unique<WindowedRun>(std::move(session)));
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
