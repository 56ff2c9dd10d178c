// How fast the battle runs headless. The headline battles fight: both armies kept in attack mode, so fighters
// die, are hired again and come back from their pools all battle long, and projectiles fly.
//   FullArmyBattle          300 s with both armies at capacity (level-10 decks, 38 + 38 places, every free place
//                           hired again at once, the hiring timed with the frame): times real time, the living
//                           fighters in the field, the units hired, the peak memory.
//   OnePlaceArmyBattle      the same with one-place cards that come out without a cooldown: up to 76 fighters.
//   ...AtRest               the same two battles with the player's army in its starting mode and the bot by its
//                           rules: mostly armies holding their formations.
//   LevelOneBattle          300 s of the simulator's autopilot (level 1, 20 places) against the bot as built.
//   CrowdedFrame            one frame of the crowded fight (BattleSetup.h) at the fighters' own health, so they
//                           die and are hired again while timed: the median and 99th percentile time.
//   CrowdedScaling/N        one frame of a crowded fight of N fighters that cannot die: the time per fighter, flat
//                           when a frame's cost grows no faster than the crowd.
// Towers cannot fall in the battles, so each lasts its 180 s and 120 s of extra time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/core/MainSettings.h"
#include "tools/bench/BattleSetup.h"
#include "tools/bench/BenchTable.h"
#include "tools/sim/Autopilot.h"
#include "tools/sim/HeadlessGame.h"
#include "tools/sim/SimBattle.h"

namespace {

using Valdrenn::Sim::HeadlessGame;
using Valdrenn::Gameplay::Towers::EnemyArmy;
using Valdrenn::Gameplay::Towers::PlayerArmy;
namespace Bench = Valdrenn::Bench;

constexpr int PLAYER_LEVEL = 10;
constexpr int BATTLE_SEED = 2;
constexpr int LEVEL_ONE_RATING = 1000;
constexpr int LEVEL_TEN_RATING = 1075;  // the bot's level is drawn around 10
constexpr int UNBREAKABLE = 100'000'000;
constexpr int UNIT_COUNT_INTERVAL = 60;  // frames between two counts of the units in the field
const std::vector<int> ONE_PLACE_CARDS = {1, 2, 9, 10};
constexpr int SCALING_BASE = 40, SCALING_LARGEST = 320;  // fighters in the crowds compared

enum class Modes { BothAttacking, AtRest };

// Both armies at the largest capacity with mana to spare; the step before each frame hires into every free place
// again. At rest the player's army keeps the mode it starts in and the bot plays by its rules, so the work is the
// same whatever the simulator's autopilot would choose.
std::function<void()> FullArmies(Modes modes) {
  PlayerArmy& left = *PlayerArmy::Instance;
  EnemyArmy& right = *EnemyArmy::Instance;
  right.maxUnitCount = Bench::LARGEST_CAPACITY;
  left.AddMana(Bench::PLENTY_OF_MANA);
  right.AddMana(Bench::PLENTY_OF_MANA);
  if (modes == Modes::BothAttacking) Bench::KeepBothAttacking();
  return [&left, &right] {
    Bench::FillUp(left);
    Bench::FillUp(right);
  };
}

// Plays the entered battle of `game` to its end, `beforeFrame` before each frame, and reports it as `row`.
void TimeBattle(benchmark::State& state, HeadlessGame& game, const std::function<void()>& beforeFrame,
                const std::string& row, const std::string& aim) {
  PlayerArmy::Instance->tower->SetMaxHealth(UNBREAKABLE, false);
  EnemyArmy::Instance->tower->SetMaxHealth(UNBREAKABLE, true);
  double wall = 0, units = 0;
  int frames = 0, samples = 0;
  while (!HeadlessGame::BattleEnded()) {
    const auto start = std::chrono::steady_clock::now();
    beforeFrame();
    game.Step();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (frames++ % UNIT_COUNT_INTERVAL == 0) {
      units += Bench::UnitsInField();
      ++samples;
    }
  }
  const double timesRealTime = game.BattleTime() / wall;
  state.SetIterationTime(wall);
  state.counters["game_seconds"] = game.BattleTime();
  state.counters["times_real_time"] = timesRealTime;
  state.counters["units_in_field"] = units / samples;
  state.counters["hired"] = PlayerArmy::Instance->SpawnedCount() + EnemyArmy::Instance->SpawnedCount();
  state.counters["peak_memory_MB"] = Bench::PeakMegabytes();
  Bench::AddRow(row + Bench::Format(", %.0f units in the field", units / samples),
                Bench::Format("%.0fx real time", timesRealTime) +
                    Bench::Format(", peak %.1f MB", Bench::PeakMegabytes()),
                aim);
}

// One battle per iteration: the player `MakePlayer` gives against the bot, `adjustTables` run on the game's tables
// before the battle, both armies at capacity in `modes` when given, the autopilot against the bot otherwise.
void Battle(benchmark::State& state, const std::function<Valdrenn::User()>& MakePlayer,
            const std::function<void(Valdrenn::MainSettings&)>& adjustTables, std::optional<Modes> full,
            const std::string& row, const std::string& aim) {
  const Engine::LogCapture quiet;
  for (auto _ : state) {
    Bench::ResetPeakMemory();
    Engine::Random::InitState(BATTLE_SEED);
    HeadlessGame game(BATTLE_SEED, MakePlayer(), Bench::BenchFolder());
    if (adjustTables) adjustTables(*Valdrenn::MainSettings::Instance);
    game.EnterBattle();
    if (full) {
      TimeBattle(state, game, FullArmies(*full), row, aim);
    } else {
      Valdrenn::Sim::Autopilot autopilot;
      TimeBattle(state, game, [&autopilot] { autopilot.Act(); }, row, aim);
    }
  }
}

Valdrenn::User LevelTenPlayer() {
  Valdrenn::User user =
      Bench::PlayerWith(PLAYER_LEVEL, Valdrenn::Sim::AutopilotPlayer(LEVEL_TEN_RATING).deck, PLAYER_LEVEL);
  user.rating = LEVEL_TEN_RATING;
  return user;
}

Valdrenn::User OnePlacePlayer() { return Bench::PlayerWith(PLAYER_LEVEL, ONE_PLACE_CARDS, PLAYER_LEVEL); }

void SameCardsAtOnce(Valdrenn::MainSettings& tables) {
  tables.arenas = {{0, ONE_PLACE_CARDS}};  // the bot's deck: the same cards
  for (Valdrenn::Card& card : tables.cards) card.stats.spawnCooldown = 0;
}

const std::string FULL_ARMY_ROW = "300 s battle, both armies at capacity (level 10, 38 + 38 places)";
const std::string ONE_PLACE_ROW = "300 s battle, one-place cards at capacity (38 + 38 places)";

void FullArmyBattle(benchmark::State& state) {
  Battle(state, LevelTenPlayer, {}, Modes::BothAttacking, FULL_ARMY_ROW + ", both attacking", "2000x");
}

void OnePlaceArmyBattle(benchmark::State& state) {
  Battle(state, OnePlacePlayer, SameCardsAtOnce, Modes::BothAttacking, ONE_PLACE_ROW + ", both attacking", "1000x");
}

void FullArmyBattleAtRest(benchmark::State& state) {
  Battle(state, LevelTenPlayer, {}, Modes::AtRest, FULL_ARMY_ROW + ", at rest", "1000x");
}

void OnePlaceArmyBattleAtRest(benchmark::State& state) {
  Battle(state, OnePlacePlayer, SameCardsAtOnce, Modes::AtRest, ONE_PLACE_ROW + ", at rest", "500x");
}

void LevelOneBattle(benchmark::State& state) {
  const auto player = [] { return Valdrenn::Sim::AutopilotPlayer(LEVEL_ONE_RATING); };
  Battle(state, player, {}, std::nullopt, "300 s battle, the autopilot at level 1 (20 places) against the bot", "-");
}

struct FrameTimes {
  double medianSeconds = 0, p99Seconds = 0, units = 0, projectiles = 0;
};

// Times the frames of `fight`, the hiring into freed places included.
FrameTimes TimeFrames(benchmark::State& state, Bench::CrowdedFight& fight) {
  std::vector<double> frames;
  double projectiles = 0, units = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    fight.HireAgain();
    fight.Step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    projectiles += Bench::ProjectilesInFlight();
    units += Bench::UnitsInField();
  }
  const double count = static_cast<double>(frames.size());
  return {Bench::Median(frames), Bench::Percentile(frames, 0.99), units / count, projectiles / count};
}

void CrowdedFrame(benchmark::State& state) {
  const Engine::LogCapture quiet;
  Bench::CrowdedFight fight(Bench::LARGEST_CAPACITY, false);
  const int hiredBefore = PlayerArmy::Instance->SpawnedCount() + EnemyArmy::Instance->SpawnedCount();
  const FrameTimes times = TimeFrames(state, fight);
  const double median = times.medianSeconds * 1e6, p99 = times.p99Seconds * 1e6;
  state.counters["median_frame_us"] = median;
  state.counters["p99_frame_us"] = p99;
  state.counters["projectiles_in_flight"] = times.projectiles;
  state.counters["units_in_field"] = times.units;
  state.counters["hired_while_timed"] =
      PlayerArmy::Instance->SpawnedCount() + EnemyArmy::Instance->SpawnedCount() - hiredBefore;
  Bench::AddRow(Bench::Format("crowded frame, %.0f fighters dying and hired again", times.units),
                Bench::Format("%.0f us median", median) + Bench::Format(", p99 %.0f us", p99), "20 us median");
}

// The time per fighter of CrowdedScaling by crowd size, for the comparison of the largest with 40.
std::map<int, double>& NanosecondsPerFighter() {
  static std::map<int, double> figures;
  return figures;
}

void CrowdedScaling(benchmark::State& state) {
  const Engine::LogCapture quiet;
  const int fighters = static_cast<int>(state.range(0));
  Bench::CrowdedFight fight(fighters / 2, true);
  const FrameTimes times = TimeFrames(state, fight);
  const double perFighter = times.medianSeconds * 1e9 / times.units;
  NanosecondsPerFighter()[fighters] = perFighter;
  state.counters["units_in_field"] = times.units;
  state.counters["ns_per_fighter"] = perFighter;
  Bench::AddRow(Bench::Format("crowded frame of %.0f fighters", fighters),
                Bench::Format("%.0f ns a fighter", perFighter) +
                    Bench::Format(" (%.0f us median)", times.medianSeconds * 1e6),
                "-");
  const auto& figures = NanosecondsPerFighter();
  if (fighters == SCALING_LARGEST && figures.contains(SCALING_BASE)) {
    Bench::AddRow(Bench::Format("cost per fighter at %.0f against 40", SCALING_LARGEST),
                  Bench::Format("%.2fx", perFighter / figures.at(SCALING_BASE)), "at most 1.25x");
  }
}

}  // namespace

BENCHMARK(FullArmyBattle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OnePlaceArmyBattle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FullArmyBattleAtRest)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OnePlaceArmyBattleAtRest)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelOneBattle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdedFrame)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CrowdedScaling)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Arg(10)
    ->Arg(20)
    ->Arg(SCALING_BASE)
    ->Arg(80)
    ->Arg(160)
    ->Arg(SCALING_LARGEST);
