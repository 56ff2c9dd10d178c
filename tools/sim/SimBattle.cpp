#include "tools/sim/SimBattle.h"

#include <algorithm>
#include <chrono>

#include "engine/random/Random.h"
#include "game/app/Panel.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/content/GameTablesLoader.h"
#include "game/hud/LevelUI.h"
#include "game/profile/User.h"
#include "tools/sim/Autopilot.h"
#include "tools/sim/HeadlessGame.h"

namespace Valdrenn::Sim {

namespace {

constexpr float BATTLE_TIME_LIMIT = 400;  // well past 180 s and 120 s of extra time
constexpr int DECK_SIZE = 4;

bool IsShown(const Panel* panel) { return panel && panel->gameObject().activeSelf(); }

}  // namespace

User AutopilotPlayer(int rating) {
  const GameTables tables = Content::LoadGameTables();
  std::vector<int> opened;
  for (const GameTables::Arena& arena : tables.arenas) {
    if (rating >= arena.startRating) opened.insert(opened.end(), arena.cardsId.begin(), arena.cardsId.end());
  }
  User user;
  user.name = "Autopilot";
  user.rating = rating;
  user.deck.clear();
  const int count = static_cast<int>(opened.size());
  const int first = Engine::Random::Range(0, count);
  for (int i = 0; i < std::min(DECK_SIZE, count); ++i) {
    const int id = opened[static_cast<std::size_t>((first + i) % count)];
    user.deck.push_back(id);
    user.cards.at(static_cast<std::size_t>(id - 1)) = {1, 1};
  }
  return user;
}

BattleResult RunBattle(std::uint32_t seed, int rating, const std::filesystem::path& dataFolder,
                       std::vector<double>& frameSeconds) {
  Engine::Random::InitState(seed);
  HeadlessGame game(seed, AutopilotPlayer(rating), dataFolder);
  game.EnterBattle();
  Autopilot autopilot;
  while (!HeadlessGame::BattleEnded() && game.BattleTime() < BATTLE_TIME_LIMIT) {
    autopilot.Act();
    const auto before = std::chrono::steady_clock::now();
    game.Step();
    frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
  }
  const Gameplay::Towers::PlayerArmy& player = *Gameplay::Towers::PlayerArmy::Instance;
  const Gameplay::Towers::EnemyArmy& bot = *Gameplay::Towers::EnemyArmy::Instance;
  BattleResult result;
  result.finished = HeadlessGame::BattleEnded();
  result.playerWon = IsShown(Levels::LevelUI::Instance->_completePopup.Get());
  result.seconds = game.BattleTime();
  result.playerTowerHealth = player.tower->CurrentHealth();
  result.botTowerHealth = bot.tower->CurrentHealth();
  result.playerHired = player.SpawnedCount();
  result.botHired = bot.SpawnedCount();
  return result;
}

}  // namespace Valdrenn::Sim
