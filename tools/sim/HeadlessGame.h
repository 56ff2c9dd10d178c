#pragma once
#include <cstdint>
#include <filesystem>

#include "engine/runtime/Runtime.h"
#include "game/profile/User.h"
#include "services/cloud/Cloud.h"

namespace Valdrenn::Sim {

// The whole game without a window, on the manual clock: a returning player past the tutorials (`player` in the
// cloud, its id in the local store) starts it and lands in the menu; `EnterBattle` then loads the battle scene
// and runs its first frame. The data folder is made fresh and removed with the game. One exists at a time.
// Throws std::runtime_error when the start-up does not reach the menu.
class HeadlessGame {
 public:
  static constexpr int FRAMES_PER_SECOND = 60;
  static constexpr double FRAME = 1.0 / FRAMES_PER_SECOND;

  HeadlessGame(std::uint32_t seed, const User& player, const std::filesystem::path& dataFolder);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void EnterBattle();
  void Step() { _runtime.Step(FRAME); }
  // Game seconds since the battle's first frame.
  float BattleTime() const;
  // The battle's end stops game time.
  static bool BattleEnded();

 private:
  // Points the engine at the data folder first and removes it last, after the cloud has closed.
  struct DataFolderLease {
    explicit DataFolderLease(const std::filesystem::path& folder);
    ~DataFolderLease();
    std::filesystem::path folder;
  };

  // One frame after the cloud has finished what was started, so a run never depends on the machine's speed.
  void SettledStep();

  DataFolderLease _lease;
  Services::Cloud _cloud;
  Engine::Runtime _runtime{Engine::Runtime::ClockKind::Manual};
  float _battleStart = 0;
};

}  // namespace Valdrenn::Sim
