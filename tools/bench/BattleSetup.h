#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "game/battle/Army.h"
#include "game/profile/User.h"
#include "tools/sim/HeadlessGame.h"

// The battles the benchmarks measure, and what they count in them.
namespace Valdrenn::Bench {

constexpr int LARGEST_CAPACITY = 38;  // 2 x level 10 + 18
constexpr int PLENTY_OF_MANA = 1'000'000;

std::filesystem::path BenchFolder();
// A player past the tutorials at `level` with `deck`, each card at `cardLevel`.
User PlayerWith(int level, const std::vector<int>& deck, int cardLevel);
// Hires into every free place of `army`, going round its deck.
void FillUp(Gameplay::Towers::Army& army);
// Both armies march on the other's tower from now on: the bot's own decisions are stopped.
void KeepBothAttacking();
int ProjectilesInFlight();
// The living fighters of both armies (the dying have left their army's lists).
int UnitsInField();

// Both armies at `placesPerSide` places of one-place cards (half of them shooters) with no cooldown, in attack mode
// until the fronts have met and projectiles fly. Fighters of many times their health (`tough`) keep the
// formations full while measured; at their own health they die, are hired again and come back from their pools.
class CrowdedFight {
 public:
  explicit CrowdedFight(int placesPerSide = LARGEST_CAPACITY, bool tough = true);
  // Hires into the places freed since, on both sides.
  void HireAgain();
  void Step() { _game->Step(); }
  int PlacesTaken(bool player) const;

 private:
  std::unique_ptr<Sim::HeadlessGame> _game;
};

}  // namespace Valdrenn::Bench
