/*
 * Plays one whole battle without a window and gathers its result. RunBattle seeds the random
 * generator, builds a player profile with AutopilotPlayer or MirrorPlayer, starts the game with
 * it, and then steps frame by frame until the battle ends, the time limit passes or the check
 * finds a fault. The profile draws and the battle share the one random generator, so the order of
 * the draws is part of what a seed means. The result is read from the two armies while the game
 * still exists.
 */
#include "tools/sim/SimBattle.h"

#include <algorithm>
#include <chrono>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/app/Panel.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/content/GameTablesLoader.h"
#include "game/core/MainSettings.h"
#include "game/hud/LevelUI.h"
#include "game/profile/CloudManager.h"
#include "game/profile/User.h"
#include "tools/sim/Autopilot.h"
#include "tools/sim/BattleCheck.h"
#include "tools/sim/BattleDigest.h"
#include "tools/sim/HeadlessGame.h"
#include "tools/sim/MirrorPilot.h"

namespace Valdrenn::Sim {

namespace {

constexpr float BATTLE_TIME_LIMIT = 400;  // well past 180 s and 120 s of extra time
constexpr int DECK_SIZE = 4;

// A panel that is missing counts as not shown.
bool IsShown(const Panel* panel) { return panel && panel->gameObject().activeSelf(); }

// The ids of the cards in the arenas `opens` lets in, in arena order.
template <class Opens>
std::vector<int> CardsOfArenas(Opens opens) {
  std::vector<int> ids;
  for (const GameTables::Arena& arena : Content::LoadGameTables().arenas) {
    if (opens(arena)) ids.insert(ids.end(), arena.cardsId.begin(), arena.cardsId.end());
  }
  return ids;
}

std::vector<std::string> DeckNames(const Gameplay::Towers::Army& army) {
  std::vector<std::string> names;
  for (const Card* card : army.myCards) names.push_back(card->name);
  return names;
}

// A mirror battle's player at the levels the bot would draw for itself at this rating, its tower's and each
// card's a draw of its own; drawn in the menu, where the rating is known, before the battle is built.
void DrawMirrorLevels() {
  User& user = *CloudManager::Instance->userData;
  user.level = MainSettings::GetEnemyLevel();
  // Card ids count from 1 and `cards` from 0, so id 7 is the entry at 6. Each call is a new draw,
  // and changing their order changes the battle a seed gives.
  for (const int id : user.deck) user.cards.at(static_cast<std::size_t>(id - 1)).level = MainSettings::GetEnemyLevel();
}

}  // namespace

User AutopilotPlayer(int rating) {
  const std::vector<int> opened =
      CardsOfArenas([rating](const GameTables::Arena& arena) { return rating >= arena.startRating; });
  User user;
  user.name = "Autopilot";
  user.rating = rating;
  // Drops whatever deck a new User comes with, so that only the cards chosen below are in it.
  user.deck.clear();
  const int count = static_cast<int>(opened.size());
  const int first = Engine::Random::Range(0, count);
  for (int i = 0; i < std::min(DECK_SIZE, count); ++i) {
    // The remainder wraps the row round the end: with 6 opened cards and a start of 4, the deck
    // takes places 4, 5, 0 and 1. With fewer than 4 cards the loop stops at their count, so no
    // place is taken twice.
    const int id = opened[static_cast<std::size_t>((first + i) % count)];
    user.deck.push_back(id);
    user.cards.at(static_cast<std::size_t>(id - 1)) = {1, 1};
  }
  return user;
}

User MirrorPlayer(int rating) {
  std::vector<int> reachable = CardsOfArenas([rating](const GameTables::Arena& arena) {
    // The rating is scaled by the bot's reach before it is compared, so the arenas here can differ
    // from those AutopilotPlayer finds at the same rating.
    return static_cast<float>(rating) * Gameplay::Towers::EnemyArmy::ARENA_REACH >=
           static_cast<float>(arena.startRating);
  });
  User user;
  user.name = "Mirror";
  user.rating = rating;
  user.deck.clear();
  while (user.deck.size() < DECK_SIZE && !reachable.empty()) {
    const auto at = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(reachable.size())));
    user.deck.push_back(reachable[at]);
    user.cards.at(static_cast<std::size_t>(reachable[at] - 1)) = {1, 1};
    // Taking the drawn card out of the pool keeps it from being drawn again; an empty pool ends
    // the loop with a shorter deck.
    reachable.erase(reachable.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return user;
}

BattleResult RunBattle(const BattleSetup& setup, const std::filesystem::path& dataFolder,
                       std::vector<double>& frameSeconds) {
  // Must come before the profile is built on the next line, because both kinds of profile draw
  // their cards from this generator.
  Engine::Random::InitState(setup.seed);
  HeadlessGame game(setup.seed, setup.mirror ? MirrorPlayer(setup.rating) : AutopilotPlayer(setup.rating), dataFolder);
  if (setup.mirror) DrawMirrorLevels();
  game.EnterBattle();
  if (setup.mirror) Engine::World::Current().CreateGameObject("MirrorPilot").AddComponent<MirrorPilot>();
  Autopilot autopilot;
  BattleCheck check;
  BattleResult result;
  // Frames count from 1, so the first digest falls after frame 60, at one full second. The fault
  // is tested after the frame that caused it, so that frame is still timed.
  for (int frame = 1; !HeadlessGame::BattleEnded() && game.BattleTime() < BATTLE_TIME_LIMIT && check.fault().empty();
       ++frame) {
    if (!setup.mirror) autopilot.Act();
    // Only the game's own step is timed; the autopilot, the check and the digest stay out of the
    // frame times.
    const auto before = std::chrono::steady_clock::now();
    game.Step();
    frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
    if (setup.check) check.Look(Engine::Time::deltaTime(), game.BattleTime());
    if (setup.digest && frame % HeadlessGame::FRAMES_PER_SECOND == 0) result.digests.push_back(BattleDigest());
  }
  const Gameplay::Towers::PlayerArmy& player = *Gameplay::Towers::PlayerArmy::Instance;
  const Gameplay::Towers::EnemyArmy& bot = *Gameplay::Towers::EnemyArmy::Instance;
  result.finished = HeadlessGame::BattleEnded();
  result.playerWon = IsShown(Levels::LevelUI::Instance->_completePopup.Get());
  result.seconds = game.BattleTime();
  // As the battle screen shows them: a fallen tower has 0, not the overkill of its last blow.
  result.playerTowerHealth = std::max(player.tower->CurrentHealth(), 0);
  result.botTowerHealth = std::max(bot.tower->CurrentHealth(), 0);
  // A finished battle that left both towers alive can only have been ended by the clock.
  result.byClock = result.finished && player.tower->IsAlive() && bot.tower->IsAlive();
  result.playerHired = player.SpawnedCount();
  result.botHired = bot.SpawnedCount();
  result.playerDeck = DeckNames(player);
  result.botDeck = DeckNames(bot);
  result.fault = check.fault();
  return result;
}

}  // namespace Valdrenn::Sim
