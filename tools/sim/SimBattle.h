#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/profile/User.h"

namespace Valdrenn::Sim {

// How one battle went.
struct BattleResult {
  bool finished = false;  // ended by a tower or the clock before the time limit
  bool playerWon = false;
  float seconds = 0;  // game time from the battle's first frame to its end
  int playerTowerHealth = 0;
  int botTowerHealth = 0;
  int playerHired = 0;  // units that came out of each side's spawn queue
  int botHired = 0;

  bool operator==(const BattleResult&) const = default;
};

// The autopilot's profile at `rating`: four cards in a row (round the end) of those in the arenas the rating has
// opened, from a random start, at level 1.
User AutopilotPlayer(int rating);

// One battle of the game as a returning player past the tutorials meets it, on the manual clock at 60 frames a
// second, with `seed` for the random generator and the autopilot's profile at `rating`. The bot plays as built; the player's side is the autopilot. The run
// keeps its profile and cloud in `dataFolder` (made fresh, removed afterwards). `frameSeconds` receives the
// wall-clock time of every frame.
BattleResult RunBattle(std::uint32_t seed, int rating, const std::filesystem::path& dataFolder,
                       std::vector<double>& frameSeconds);

}  // namespace Valdrenn::Sim
