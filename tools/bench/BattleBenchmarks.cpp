// How fast the battle runs headless.
//   FullArmyBattle      300 s with both armies at capacity (level-10 decks, 38 + 38 places, every free place hired
//                       again at once): times real time, the units in the field, the peak memory.
//   OnePlaceArmyBattle  the same with one-place cards that come out without a cooldown: 76 units in the field.
//   LevelOneBattle      300 s of the simulator's autopilot (level 1, 20 places) against the bot as built.
//   CrowdedFrame        one frame of the crowded fight (BattleSetup.h): the median and 99th percentile time.
// Towers cannot fall in the battles, so each lasts its 180 s and 120 s of extra time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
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

// Both armies at the largest capacity with mana to spare; the step before each frame hires into every free place
// again. The player's army keeps the mode it starts in and the bot plays by its rules, so the work is the same
// whatever the simulator's autopilot would choose.
std::function<void()> FullArmies() {
  PlayerArmy& left = *PlayerArmy::Instance;
  EnemyArmy& right = *EnemyArmy::Instance;
  right.maxUnitCount = Bench::LARGEST_CAPACITY;
  left.AddMana(Bench::PLENTY_OF_MANA);
  right.AddMana(Bench::PLENTY_OF_MANA);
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
    beforeFrame();
    const auto start = std::chrono::steady_clock::now();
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
// before the battle, both armies at capacity when `full`.
void Battle(benchmark::State& state, const std::function<Valdrenn::User()>& MakePlayer,
            const std::function<void(Valdrenn::MainSettings&)>& adjustTables, bool full, const std::string& row,
            const std::string& aim) {
  const Engine::LogCapture quiet;
  for (auto _ : state) {
    Bench::ResetPeakMemory();
    Engine::Random::InitState(BATTLE_SEED);
    HeadlessGame game(BATTLE_SEED, MakePlayer(), Bench::BenchFolder());
    if (adjustTables) adjustTables(*Valdrenn::MainSettings::Instance);
    game.EnterBattle();
    if (full) {
      TimeBattle(state, game, FullArmies(), row, aim);
    } else {
      Valdrenn::Sim::Autopilot autopilot;
      TimeBattle(state, game, [&autopilot] { autopilot.Act(); }, row, aim);
    }
  }
}

void FullArmyBattle(benchmark::State& state) {
  const auto player = [] {
    Valdrenn::User user =
        Bench::PlayerWith(PLAYER_LEVEL, Valdrenn::Sim::AutopilotPlayer(LEVEL_TEN_RATING).deck, PLAYER_LEVEL);
    user.rating = LEVEL_TEN_RATING;
    return user;
  };
  Battle(state, player, {}, true, "300 s battle, both armies at capacity (level 10, 38 + 38 places)", "1000x");
}

void OnePlaceArmyBattle(benchmark::State& state) {
  const auto player = [] { return Bench::PlayerWith(PLAYER_LEVEL, ONE_PLACE_CARDS, PLAYER_LEVEL); };
  const auto sameCardsAtOnce = [](Valdrenn::MainSettings& tables) {
    tables.arenas = {{0, ONE_PLACE_CARDS}};  // the bot's deck: the same cards
    for (Valdrenn::Card& card : tables.cards) card.stats.spawnCooldown = 0;
  };
  Battle(state, player, sameCardsAtOnce, true, "300 s battle, one-place cards at capacity (38 + 38 places)", "500x");
}

void LevelOneBattle(benchmark::State& state) {
  const auto player = [] { return Valdrenn::Sim::AutopilotPlayer(LEVEL_ONE_RATING); };
  Battle(state, player, {}, false, "300 s battle, the autopilot at level 1 (20 places) against the bot", "-");
}

void CrowdedFrame(benchmark::State& state) {
  const Engine::LogCapture quiet;
  Bench::CrowdedFight fight;
  std::vector<double> frames;
  double projectiles = 0, units = 0;
  for (auto _ : state) {
    fight.HireAgain();
    const auto start = std::chrono::steady_clock::now();
    fight.Step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    projectiles += Bench::ProjectilesInFlight();
    units += Bench::UnitsInField();
  }
  const double count = static_cast<double>(frames.size());
  const double median = Bench::Median(frames) * 1e6, p99 = Bench::Percentile(frames, 0.99) * 1e6;
  state.counters["median_frame_us"] = median;
  state.counters["p99_frame_us"] = p99;
  state.counters["projectiles_in_flight"] = projectiles / count;
  state.counters["units_in_field"] = units / count;
  state.counters["places_player"] = fight.PlacesTaken(true);
  state.counters["places_bot"] = fight.PlacesTaken(false);
  Bench::AddRow(Bench::Format("crowded frame, %.0f units fighting", units / count),
                Bench::Format("%.0f us median", median) + Bench::Format(", p99 %.0f us", p99), "40 us median");
}

}  // namespace

BENCHMARK(FullArmyBattle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OnePlaceArmyBattle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelOneBattle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdedFrame)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
