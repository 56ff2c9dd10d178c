#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/profile/User.h"

namespace Valdrenn::Sim {

// How one battle is played.
struct BattleSetup {
  std::uint32_t seed = 1;
  int rating = 0;
  // Both sides by the bot's own rules: the player's side gets a deck and levels drawn as the bot draws its own.
  bool mirror = false;
  // Every frame is checked (BattleCheck); the battle stops at the first fault.
  bool check = false;
  // The battle's fingerprint is taken at the end of each of its seconds (BattleDigest).
  bool digest = false;
};

// How one battle went.
struct BattleResult {
  bool finished = false;  // ended by a tower or the clock before the time limit
  bool playerWon = false;
  bool byClock = false;  // ended by the clock, with both towers standing
  float seconds = 0;     // game time from the battle's first frame to its end
  int playerTowerHealth = 0;  // as the battle screen shows it: never below 0
  int botTowerHealth = 0;
  int playerHired = 0;  // units that came out of each side's spawn queue
  int botHired = 0;
  std::vector<std::string> playerDeck;  // card names
  std::vector<std::string> botDeck;
  std::string fault;  // the first fault the check found; empty without one or without a check
  std::vector<std::uint64_t> digests;  // the fingerprint after each whole second of battle, when asked for

  bool operator==(const BattleResult&) const = default;

  static constexpr auto JsonFields = std::make_tuple(
      Engine::JsonField("finished", &BattleResult::finished), Engine::JsonField("playerWon", &BattleResult::playerWon),
      Engine::JsonField("byClock", &BattleResult::byClock), Engine::JsonField("seconds", &BattleResult::seconds),
      Engine::JsonField("playerTowerHealth", &BattleResult::playerTowerHealth),
      Engine::JsonField("botTowerHealth", &BattleResult::botTowerHealth),
      Engine::JsonField("playerHired", &BattleResult::playerHired),
      Engine::JsonField("botHired", &BattleResult::botHired),
      Engine::JsonField("playerDeck", &BattleResult::playerDeck), Engine::JsonField("botDeck", &BattleResult::botDeck),
      Engine::JsonField("fault", &BattleResult::fault), Engine::JsonField("digests", &BattleResult::digests));
};

// The autopilot's profile at `rating`: four cards in a row (round the end) of those in the arenas the rating has
// opened, from a random start, at level 1.
User AutopilotPlayer(int rating);
// The profile of a mirror battle's player at `rating`: four different cards of the arenas within the bot's reach
// of that rating, drawn at random; the levels are drawn once the game runs (MainSettings::GetEnemyLevel).
User MirrorPlayer(int rating);

// One battle of the game as a returning player past the tutorials meets it, on the manual clock at 60 frames a
// second, with the setup's seed for the random generator. The bot plays as built; the player's side is the
// autopilot, or in a mirror battle the bot's own rules. The run keeps its profile and cloud in `dataFolder` (made
// fresh, removed afterwards). `frameSeconds` receives the wall-clock time of every frame.
BattleResult RunBattle(const BattleSetup& setup, const std::filesystem::path& dataFolder,
                       std::vector<double>& frameSeconds);

}  // namespace Valdrenn::Sim
