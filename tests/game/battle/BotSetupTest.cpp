/*
 * Checks the enemy army as it stands once a battle scene has been built: deck, level, name, tower
 * values and the level of a hired fighter. Each test builds a BattleRun, which boots a player of a
 * given stage and rating, then reads the army and the HUD. Where the deck draw matters, Arenas
 * supplies a table change that BattleRun applies just before the scene is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/random/Random.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

std::vector<int> DeckIds(const Gameplay::Towers::Army& army) {
  std::vector<int> ids;
  for (const Card* card : army.myCards) ids.push_back(card->Id);
  return ids;
}

// The seed is set inside the callback, directly before scene building, so draws made during
// start-up cannot shift the deck. The scene builder keeps the callback, so the arenas are held by
// value.
BattleRun::TablesChange Arenas(std::vector<GameTables::Arena> arenas, std::uint32_t seed = 1) {
  return [arenas = std::move(arenas), seed](MainSettings& settings) {
    settings.arenas = arenas;
    Engine::Random::InitState(seed);
  };
}

TEST(BotSetup, TutorialBattlesMeetTrainerBobWithTheFirstFourCardsAtLevelOne) {
  for (const int stage : {0, 1}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    BattleRun run(stage, BattleRun::Player(1, 700));
    EXPECT_EQ(DeckIds(run.Bot()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(run.Hud()._enemyUserName->text, "Trainer Bob");
    EXPECT_EQ(run.Bot().UnitNamePrefix(), "_Enemy");
  }
}

TEST(BotSetup, TheDeckIsFourCandidatesInArenaOrderFromArenasWithinReachOfTheRating) {
  // Rating 100 reaches arenas starting up to 120; the one at 121 is out of reach.
  const std::vector<GameTables::Arena> arenas = {{0, {1, 2, 3}}, {120, {4, 5, 6}}, {121, {7, 8}}};
  std::set<int> drawn;
  // One deck shows only four of the six reachable ids, so the decks of twelve seeds are pooled.
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, 100), Arenas(arenas, seed));
    const std::vector<int> deck = DeckIds(run.Bot());
    ASSERT_EQ(deck.size(), 4u);
    // Sorting stands for candidate order only because these arenas list their ids in ascending
    // order.
    EXPECT_TRUE(std::ranges::is_sorted(deck)) << "candidate order kept";
    EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), 4u);
    drawn.insert(deck.begin(), deck.end());
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(BotSetup, ExactlyFourCandidatesAreAllTakenInOrder) {
  // Rating 100 reaches the arenas at 0 and 90, which hold exactly four cards. Their ids are
  // unsorted, so a deck sorted by id would fail.
  BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, 100), Arenas({{0, {3, 1}}, {90, {4, 2}}, {500, {5}}}));
  EXPECT_EQ(DeckIds(run.Bot()), (std::vector<int>{3, 1, 4, 2}));
}

TEST(BotSetup, TowerCannonAndCapacityFollowOneLevelOfTheBotsOwn) {
  for (const int rating : {0, 800, 2000}) {
    SCOPED_TRACE("rating " + std::to_string(rating));
    BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, rating));
    const Gameplay::Towers::EnemyArmy& bot = run.Bot();
    // Reads the level back from the capacity: 20 places give level 1, 22 give level 2.
    const int level = (bot.maxUnitCount - 18) / 2;
    ASSERT_GE(level, 1);
    if (rating == 0) {
      EXPECT_EQ(level, 1);
    }
    EXPECT_EQ(bot.tower->CurrentHealth(), MainSettings::ValueInLevel(MainSettings::TOWER_MAX_HEALTH, level));
    EXPECT_EQ(bot.cannonDamage, MainSettings::ValueInLevel(MainSettings::TOWER_CANNON_DAMAGE, level));
    EXPECT_EQ(run.Hud()._enemyLevel->text, std::to_string(level));
    const std::vector<std::string>& names = MainSettings::Instance->botNames;
    EXPECT_NE(std::ranges::find(names, run.Hud()._enemyUserName->text), names.end());
  }
}

TEST(BotSetup, HiredBotFightersTakeTheirCardsLevel) {
  BattleRun run(0);
  // Must precede the hire: without a cooldown the fighter is out within the two frames stepped
  // below.
  BattleRun::CardOf(1).stats.spawnCooldown = 0;
  run.Bot().AddToSpawnQueue(0);
  run.Step(2);
  const Gameplay::Units::Unit* unit = BattleRun::FirstUnit(run.Bot());
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Level(), 1);
  EXPECT_EQ(unit->ai->isEnemyCoefficient, -1);
}

}  // namespace
}  // namespace Valdrenn::Testing
