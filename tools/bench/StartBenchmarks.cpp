// StartUp: the game program started as a new player would start it (a fresh data folder, a window, SDL's dummy
// sound driver unless SDL_AUDIODRIVER says otherwise), its frame log read back: when the first frame was drawn,
// and when the first battle frame was, less the loading screen's fixed wait before the scene swap; then started
// again on that data folder as a returning player past the tutorials, for when the first menu frame was. Times
// run from the program's main. Medians of the runs; needs a display (see DrawBenchmarks.cpp) and the game built
// beside.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/store/LocalStore.h"
#include "game/app/LoadSceneManager.h"
#include "game/profile/SaveSystem.h"
#include "game/scenes/Scenes.h"
#include "tools/bench/BenchTable.h"

extern char** environ;

namespace {

namespace Bench = Valdrenn::Bench;

using Valdrenn::Scenes::BATTLE_SCENE;
using Valdrenn::Scenes::MENU_SCENE;
constexpr const char* FRAMES = "150";  // enough to reach the first battle or the menu

std::filesystem::path GameProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / ".." / "frontend" / "valdrenn-game";
}

// Runs the program with `args` and the environment plus SDL's dummy sound driver; its exit status, or -1.
int Run(const std::filesystem::path& program, const std::vector<std::string>& args) {
  std::vector<std::string> environment;
  for (char** each = environ; *each; ++each) environment.emplace_back(*each);
  if (!std::getenv("SDL_AUDIODRIVER")) environment.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> argv{const_cast<char*>(program.c_str())}, envp;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct StartTimes {
  std::optional<double> firstFrame, firstMenuFrame, firstBattleFrame;  // ms from main to the frame's end
};

StartTimes ReadFrameLog(const std::filesystem::path& file) {
  StartTimes times;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("#")) continue;
    std::istringstream fields(line);
    int frame = 0, scene = 0;
    double start = 0, game = 0, draw = 0, present = 0, work = 0;
    if (!(fields >> frame >> scene >> start >> game >> draw >> present >> work)) continue;
    if (!times.firstFrame) times.firstFrame = start + work;
    if (scene == MENU_SCENE && !times.firstMenuFrame) times.firstMenuFrame = start + work;
    if (scene == BATTLE_SCENE && !times.firstBattleFrame) times.firstBattleFrame = start + work;
  }
  return times;
}

// The game run on the data folder `data` with its frame log in `log`, read back; nothing when it did not run.
std::optional<StartTimes> RunGame(const std::filesystem::path& data, const std::filesystem::path& log) {
  const int status = Run(GameProgram(), {"--frames", FRAMES, "--frame-log", log.string(), "--data-dir", data.string()});
  StartTimes times = ReadFrameLog(log);
  if (status != 0 || !times.firstFrame) return std::nullopt;
  return times;
}

// Marks the tutorials done in the local store of `data`, so the next start goes to the menu.
void FinishTutorials(const std::filesystem::path& data) {
  Engine::DataFolder::SetOverride(data);
  Engine::LocalStore::Reload();
  Engine::LocalStore::SetInt(Valdrenn::SaveSystem::TUTORIAL_STAGE_KEY,
                             static_cast<int>(Valdrenn::SaveSystem::TutorialStage::Finish));
  Engine::LocalStore::Reload();
  Engine::DataFolder::Reset();
}

void StartUp(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "valdrenn-bench-start";
  const std::filesystem::path data = folder / "data";
  std::vector<double> firstFrames, battles, menus;
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::optional<StartTimes> newPlayer = RunGame(data, folder / "new.txt");
    std::optional<StartTimes> returning;
    if (newPlayer) {
      FinishTutorials(data);
      returning = RunGame(data, folder / "returning.txt");
    }
    if (!newPlayer || !returning) {
      state.SkipWithError(("the game did not run: " + GameProgram().string()).c_str());
      break;
    }
    state.SetIterationTime(*newPlayer->firstFrame / 1e3);
    firstFrames.push_back(*newPlayer->firstFrame);
    if (newPlayer->firstBattleFrame) battles.push_back(*newPlayer->firstBattleFrame);
    if (returning->firstMenuFrame) menus.push_back(*returning->firstMenuFrame);
  }
  std::filesystem::remove_all(folder);
  if (firstFrames.empty()) return;
  state.counters["first_frame_ms"] = Bench::Median(firstFrames);
  Bench::AddRow("first drawn frame with a sound device (SDL's dummy driver)",
                Bench::Format("%.0f ms median", Bench::Median(firstFrames)), "300 ms");
  const double wait = Valdrenn::LoadSceneManager::SCREEN_SECONDS * 1e3;
  const auto reaching = [&](const char* counter, const char* what, const std::vector<double>& frames) {
    if (frames.empty()) return;
    state.counters[counter] = Bench::Median(frames);
    Bench::AddRow(std::string("reaching ") + what + Bench::Format(", beyond the loading screen's %.0f ms", wait),
                  Bench::Format("%.0f ms median", Bench::Median(frames) - wait) +
                      Bench::Format(" (its first frame at %.0f ms)", Bench::Median(frames)),
                  "150 ms");
  };
  reaching("first_battle_ms", "the first battle as a new player", battles);
  reaching("first_menu_ms", "the menu as a returning player", menus);
}

}  // namespace

BENCHMARK(StartUp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
