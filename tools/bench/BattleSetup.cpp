/*
 * Sets up the fights that the benchmarks time and counts what is in them. A CrowdedFight edits the
 * shared MainSettings tables, enters the battle, then alternates HireAgain and Step until enough
 * projectiles fly. The armies and the world are reached through global instances, so the helpers
 * act on whichever battle is current.
 */
#include "tools/bench/BattleSetup.h"

#include "engine/core/World.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/core/MainSettings.h"
#include "game/units/Projectile.h"
#include "game/units/Unit.h"

namespace Valdrenn::Bench {

namespace {

using Gameplay::Towers::Army;
using Gameplay::Towers::EnemyArmy;
using Gameplay::Towers::PlayerArmy;

constexpr int PLAYER_LEVEL = 10;
constexpr int TOUGHNESS = 100;           // fighters' health times this, so the formations stay full while measured
constexpr float MEETING_TIME_LIMIT = 60;  // seconds of game time for the fronts to meet
constexpr int WANTED_PROJECTILES = 30;
const std::vector<int> ONE_PLACE_FIGHTERS = {2, 10, 1, 9};  // two kinds of shooters, two of foot soldiers

}  // namespace

std::filesystem::path BenchFolder() { return std::filesystem::temp_directory_path() / "valdrenn-bench"; }

User PlayerWith(int level, const std::vector<int>& deck, int cardLevel) {
  User player;
  player.level = level;
  player.deck = deck;
  // Card ids start at 1 and the list at 0, so id 10 sets entry 9.
  for (const int id : deck) player.cards.at(static_cast<std::size_t>(id - 1)) = {cardLevel, 1};
  return player;
}

// Stops after a full round of the deck in which no slot raised the unit count; each success
// restarts the tally. With four cards, four misses in a row end it. An empty deck never enters the
// loop, which also avoids the modulo by zero.
void FillUp(Army& army) {
  const int deck = static_cast<int>(army.myCards.size());
  for (int slot = 0, misses = 0; misses < deck; slot = (slot + 1) % deck) {
    const int before = army.CurrentUnitCount();
    army.AddToSpawnQueue(slot);
    misses = army.CurrentUnitCount() == before ? misses + 1 : 0;
  }
}

int ProjectilesInFlight() {
  return static_cast<int>(Engine::World::Current().FindObjectsOfType<Gameplay::Projectiles::Projectile>().size());
}

int UnitsInField() {
  return static_cast<int>(Engine::World::Current().FindObjectsOfType<Gameplay::Units::Unit>().size());
}

CrowdedFight::CrowdedFight()
    : _game(std::make_unique<Sim::HeadlessGame>(1, PlayerWith(PLAYER_LEVEL, ONE_PLACE_FIGHTERS, 1), BenchFolder())) {
  // The tables must be changed after the game is constructed and before EnterBattle starts the
  // fight.
  MainSettings& tables = *MainSettings::Instance;
  tables.arenas = {{0, ONE_PLACE_FIGHTERS}};  // the bot's deck: the same four cards
  for (Card& card : tables.cards) {
    card.stats.spawnCooldown = 0;
    card.stats.health *= TOUGHNESS;
  }
  _game->EnterBattle();
  EnemyArmy& right = *EnemyArmy::Instance;
  right.StopDecisions();
  right.maxUnitCount = LARGEST_CAPACITY;
  // The casts give both pointers the one type that the braced list needs.
  for (Army* army : {static_cast<Army*>(PlayerArmy::Instance), static_cast<Army*>(&right)}) {
    army->AddMana(PLENTY_OF_MANA);
    army->ActivateAttackMode();
  }
  // The time limit ends the warm-up even if 30 projectiles are never in flight at once.
  while (_game->BattleTime() < MEETING_TIME_LIMIT && ProjectilesInFlight() < WANTED_PROJECTILES) {
    HireAgain();
    Step();
  }
}

void CrowdedFight::HireAgain() {
  FillUp(*PlayerArmy::Instance);
  FillUp(*EnemyArmy::Instance);
}

int CrowdedFight::PlacesTaken(bool player) const {
  return player ? PlayerArmy::Instance->CurrentUnitCount() : EnemyArmy::Instance->CurrentUnitCount();
}

}  // namespace Valdrenn::Bench
