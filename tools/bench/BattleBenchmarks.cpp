// valdrenn-bench: how fast the battle runs headless.
//   WholeBattle      a whole battle of 300 s (the bot against the autopilot, towers that cannot fall): game seconds
//                    per wall second, and the process's peak memory.
//   CrowdedFrame     one frame with both armies at 38 places, every fighter a shooter, the fronts fighting and
//                    projectiles in flight: the median time per frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/core/MainSettings.h"
#include "game/units/Projectile.h"
#include "game/units/Unit.h"
#include "tools/sim/Autopilot.h"
#include "tools/sim/HeadlessGame.h"
#include "tools/sim/SimBattle.h"

namespace {

using Valdrenn::Sim::HeadlessGame;
using Valdrenn::Gameplay::Towers::Army;
using Valdrenn::Gameplay::Towers::EnemyArmy;
using Valdrenn::Gameplay::Towers::PlayerArmy;

constexpr int LARGEST_CAPACITY = 38;  // 2 x level 10 + 18
constexpr int PLAYER_LEVEL = 10;
constexpr int WHOLE_BATTLE_SEED = 2;
constexpr int WHOLE_BATTLE_RATING = 1000;
constexpr int TOUGHNESS = 100;           // fighters' health times this, so the formations stay full while measured
constexpr float MEETING_TIME_LIMIT = 60;  // seconds of game time for the fronts to meet
constexpr int WANTED_PROJECTILES = 30;
constexpr int UNBREAKABLE = 100'000'000;

std::filesystem::path BenchFolder() { return std::filesystem::temp_directory_path() / "valdrenn-bench"; }

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

double Median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void WholeBattle(benchmark::State& state) {
  const Engine::LogCapture quiet;
  for (auto _ : state) {
    Engine::Random::InitState(WHOLE_BATTLE_SEED);
    HeadlessGame game(WHOLE_BATTLE_SEED, Valdrenn::Sim::AutopilotPlayer(WHOLE_BATTLE_RATING), BenchFolder());
    game.EnterBattle();
    // Towers that cannot fall: the battle runs its 180 s and 120 s of extra time.
    PlayerArmy::Instance->tower->SetMaxHealth(UNBREAKABLE, false);
    EnemyArmy::Instance->tower->SetMaxHealth(UNBREAKABLE, true);
    Valdrenn::Sim::Autopilot autopilot;
    const auto start = std::chrono::steady_clock::now();
    while (!HeadlessGame::BattleEnded()) {
      autopilot.Act();
      game.Step();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wall);
    state.counters["game_seconds"] = game.BattleTime();
    state.counters["times_real_time"] = game.BattleTime() / wall;
    state.counters["hired"] = PlayerArmy::Instance->SpawnedCount() + EnemyArmy::Instance->SpawnedCount();
  }
  state.counters["peak_memory_MB"] = PeakMegabytes();
}

// Hires into every free place of `army`, going round its deck.
void FillUp(Army& army) {
  const int deck = static_cast<int>(army.myCards.size());
  for (int slot = 0, misses = 0; misses < deck; slot = (slot + 1) % deck) {
    const int before = army.CurrentUnitCount();
    army.AddToSpawnQueue(slot);
    misses = army.CurrentUnitCount() == before ? misses + 1 : 0;
  }
}

int ProjectilesInFlight() {
  return static_cast<int>(
      Engine::World::Current().FindObjectsOfType<Valdrenn::Gameplay::Projectiles::Projectile>().size());
}

int UnitsInField() {
  return static_cast<int>(Engine::World::Current().FindObjectsOfType<Valdrenn::Gameplay::Units::Unit>().size());
}

void CrowdedFrame(benchmark::State& state) {
  const Engine::LogCapture quiet;
  Valdrenn::User player;
  player.level = PLAYER_LEVEL;
  const std::vector<int> shooters = {2, 10, 6, 14};
  player.deck = shooters;
  for (const int id : shooters) player.cards.at(static_cast<std::size_t>(id - 1)) = {1, 1};
  HeadlessGame game(1, player, BenchFolder());
  Valdrenn::MainSettings& tables = *Valdrenn::MainSettings::Instance;
  tables.arenas = {{0, shooters}};  // the bot's deck: the same four shooters
  for (Valdrenn::Card& card : tables.cards) {
    card.stats.spawnCooldown = 0;
    card.stats.health *= TOUGHNESS;
  }
  game.EnterBattle();
  PlayerArmy& left = *PlayerArmy::Instance;
  EnemyArmy& right = *EnemyArmy::Instance;
  right.StopDecisions();
  right.maxUnitCount = LARGEST_CAPACITY;
  for (Army* army : {static_cast<Army*>(&left), static_cast<Army*>(&right)}) {
    army->AddMana(1'000'000);
    army->ActivateAttackMode();
  }
  while (game.BattleTime() < MEETING_TIME_LIMIT && ProjectilesInFlight() < WANTED_PROJECTILES) {
    FillUp(left);
    FillUp(right);
    game.Step();
  }

  std::vector<double> frames;
  double projectiles = 0, units = 0;
  for (auto _ : state) {
    FillUp(left);
    FillUp(right);
    const auto start = std::chrono::steady_clock::now();
    game.Step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    projectiles += ProjectilesInFlight();
    units += UnitsInField();
  }
  const double count = static_cast<double>(frames.size());
  state.counters["median_frame_us"] = Median(frames) * 1e6;
  state.counters["projectiles_in_flight"] = projectiles / count;
  state.counters["units_in_field"] = units / count;
  state.counters["places_player"] = left.CurrentUnitCount();
  state.counters["places_bot"] = right.CurrentUnitCount();
}

}  // namespace

BENCHMARK(WholeBattle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdedFrame)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
