/*
 * Starts the game on a manual clock, steps it until the user data exists, then raises the gold by
 * one per frame until the process is killed. Each value is printed only after the cloud has
 * settled, because the parent takes a printed line as a commit and would count a loss if the line
 * came first. Exit status 3 means the folder lock was not obtained, 4 that no profile appeared.
 */
#include "tools/crashtest/ProfileWriter.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/LocalStore.h"
#include "game/profile/CloudManager.h"
#include "game/profile/SaveSystem.h"
#include "game/scenes/Scenes.h"
#include "services/cloud/Cloud.h"

namespace CrashTest {

namespace {
constexpr int START_UP_FRAME_LIMIT = 600;
}

void RunProfileWriter(const std::filesystem::path& folder, std::int64_t base) {
  Engine::DataFolder::SetOverride(folder);
  std::string error;
  // Taken before the database and the runtime are created, and held in this scope for as long as
  // the process writes.
  const std::optional<Engine::DataFolderLock> lock = Engine::DataFolderLock::Take(error);
  if (!lock) {
    std::fprintf(stderr, "crashtest child: %s\n", error.c_str());
    std::exit(3);
  }
  const Engine::LogCapture quiet;  // the game's log lines would only drown the summary
  Engine::Random::InitState(static_cast<std::uint32_t>(base));
  Services::Cloud cloud(folder / Services::Cloud::FILE_NAME);
  Engine::Runtime runtime(Engine::Runtime::ClockKind::Manual);
  Valdrenn::Scenes::RegisterScenes(runtime.scenes(), cloud);
  runtime.scenes().LoadScene(Valdrenn::Scenes::STARTUP_SCENE);
  using Valdrenn::CloudManager;
  for (int frame = 0; frame < START_UP_FRAME_LIMIT && !(CloudManager::Instance && CloudManager::Instance->userData);
       ++frame) {
    cloud.Settle();
    runtime.Step();
  }
  if (!CloudManager::Instance || !CloudManager::Instance->userData) {
    std::fprintf(stderr, "crashtest child: the game did not reach its profile\n");
    std::exit(4);
  }
  cloud.Settle();
  // The id is printed after this flush because the ledger, once it has read that line, expects the
  // store to hold the same id.
  Engine::LocalStore::Flush();  // the stored id has landed
  std::printf("id %s\n", CloudManager::UserId().c_str());
  std::fflush(stdout);
  // With a base of 300000 the first value is 300001; the loop has no exit, which the noreturn
  // declaration relies on.
  for (std::int64_t value = base + 1;; ++value) {
    Valdrenn::SaveSystem::SetGold(static_cast<int>(value));
    cloud.Settle();  // the write is committed
    std::printf("profile gold %lld\n", static_cast<long long>(value));
    // Standard output is a pipe here and so buffered; without the flush, SIGKILL would discard
    // lines for writes already committed.
    std::fflush(stdout);
    runtime.Step();
  }
}

}  // namespace CrashTest
