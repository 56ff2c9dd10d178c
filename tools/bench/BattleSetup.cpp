/*
 * Builds crowded battles for the benchmarks and counts what is in the field. CrowdedFight changes
 * the shared card tables, enters the battle, sets both armies' places and mana, then plays frames
 * until enough projectiles fly; after that the caller alternates hiring and stepping. Armies,
 * tables and world are reached through global instances, so the counts describe whichever battle
 * is current.
 */
#include "tools/bench/BattleSetup.h"

#include "engine/core/World.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/core/MainSettings.h"
#include "game/units/projectiles/Projectile.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Bench {

namespace {

using Gameplay::Towers::Army;
using Gameplay::Towers::EnemyArmy;
using Gameplay::Towers::PlayerArmy;

constexpr int PLAYER_LEVEL = 10;
constexpr int TOUGHNESS = 100;           // fighters' health times this, so the formations stay full while measured
constexpr float MEETING_TIME_LIMIT = 60;  // seconds of game time for the fronts to meet
constexpr double PROJECTILES_PER_PLACE = 0.8;  // in flight when the fronts have met (30 at 38 places a side)
const std::vector<int> ONE_PLACE_FIGHTERS = {2, 10, 1, 9};  // two kinds of shooters, two of foot soldiers

}  // namespace

std::filesystem::path BenchFolder() { return std::filesystem::temp_directory_path() / "valdrenn-bench"; }

User PlayerWith(int level, const std::vector<int>& deck, int cardLevel) {
  User player;
  player.level = level;
  player.deck = deck;
  // Card ids start at 1 and the list at 0, so card 10 is entry 9.
  for (const int id : deck) player.cards.at(static_cast<std::size_t>(id - 1)) = {cardLevel, 1};
  return player;
}

void FillUp(Army& army) {
  const int deck = static_cast<int>(army.myCards.size());
  // Stops after a whole round of the deck without a hire: with four cards, four misses in a row.
  // One hire resets the count, and an empty deck ends the loop before the modulo by zero.
  for (int slot = 0, misses = 0; misses < deck; slot = (slot + 1) % deck) {
    const int before = army.CurrentUnitCount();
    army.AddToSpawnQueue(slot);
    misses = army.CurrentUnitCount() == before ? misses + 1 : 0;
  }
}

int ProjectilesInFlight() {
  return static_cast<int>(Engine::World::Current().FindObjectsOfType<Gameplay::Projectiles::Projectile>().size());
}

void KeepBothAttacking() {
  EnemyArmy::Instance->StopDecisions();
  PlayerArmy::Instance->ActivateAttackMode();
  EnemyArmy::Instance->ActivateAttackMode();
}

int UnitsInField() {
  int living = 0;
  for (const Army* army : {static_cast<const Army*>(PlayerArmy::Instance), static_cast<const Army*>(EnemyArmy::Instance)}) {
    for (const std::vector<Gameplay::Units::Unit*>& list : army->Units) {
      for (const Gameplay::Units::Unit* unit : list) living += unit->IsAlive() ? 1 : 0;
    }
  }
  return living;
}

CrowdedFight::CrowdedFight(int placesPerSide, bool tough)
    : _game(std::make_unique<Sim::HeadlessGame>(1, PlayerWith(PLAYER_LEVEL, ONE_PLACE_FIGHTERS, 1), BenchFolder())) {
  MainSettings& tables = *MainSettings::Instance;
  // The tables are changed before EnterBattle, so the battle starts with them.
  tables.arenas = {{0, ONE_PLACE_FIGHTERS}};  // the bot's deck: the same four cards
  for (Card& card : tables.cards) {
    card.stats.spawnCooldown = 0;
    if (tough) card.stats.health *= TOUGHNESS;
  }
  _game->EnterBattle();
  for (Army* army : {static_cast<Army*>(PlayerArmy::Instance), static_cast<Army*>(EnemyArmy::Instance)}) {
    army->maxUnitCount = placesPerSide;
    army->AddMana(PLENTY_OF_MANA);
  }
  KeepBothAttacking();
  // At 38 places the limit is 30.4, so the 31st projectile ends the wait; at 5 places the fourth
  // does. The time limit ends it if the fronts never get that busy.
  while (_game->BattleTime() < MEETING_TIME_LIMIT && ProjectilesInFlight() < PROJECTILES_PER_PLACE * placesPerSide) {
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
