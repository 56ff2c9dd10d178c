/*
 * Loads the game's card, arena, chest, prize and name tables and checks them against the rules the
 * rest of the game counts on, then checks that the loader refuses broken ones. The first half
 * reads freshly loaded tables through a shared fixture and compares entries within and across
 * tables, such as arena card ids against the catalogue. The second half copies the content folder,
 * damages one file per case, loads the copy and inspects the text of the error thrown. Several
 * expected values are written out here, so a deliberate change of content has to be made in both
 * places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/content/ContentReader.h"
#include "game/content/GameTablesLoader.h"
#include "game/core/MainSettings.h"
#include "game/profile/User.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn::Content {
namespace {

using Engine::Json;

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class GameContentTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the tables are loaded again every time and
  // one test cannot affect another. If loading throws, every test of this fixture fails before its
  // body runs.
  GameTables tables = LoadGameTables();
};

TEST_F(GameContentTest, TheCatalogueListsFifteenCardsInIdOrderWithEveryUnitType) {
  ASSERT_EQ(tables.cards.size(), 15u);
  std::set<UnitStats::Type> types;
  for (std::size_t i = 0; i < tables.cards.size(); ++i) {
    const Card& card = tables.cards[i];
    // Ids start at 1 and leave no gaps, so the card with id n stands at index n - 1. A new card
    // belongs at the end of the list; inserting one in the middle shifts the ids after it.
    EXPECT_EQ(card.Id, static_cast<int>(i) + 1);
    types.insert(card.stats.type);
  }
  EXPECT_EQ(types.size(), 8u) << "every unit type has a card";
  EXPECT_LE(tables.cards.size(), static_cast<std::size_t>(User::CARD_ENTRY_COUNT)) << "a profile entry per card";
}

TEST_F(GameContentTest, CardStatisticsFitTheArmyRules) {
  // These two limits are written out by hand and do not follow the game's own settings if those
  // change.
  constexpr int ARMY_CAPACITY_AT_LEVEL_1 = 20;
  constexpr int START_MANA = 100;
  for (const Card& card : tables.cards) {
    SCOPED_TRACE(card.name);
    EXPECT_GT(card.stats.health, 0);
    EXPECT_GT(card.stats.damage, 0);
    EXPECT_GT(card.stats.manaCost, 0);
    EXPECT_LE(card.stats.manaCost, START_MANA) << "hireable at the start of a battle";
    EXPECT_GT(card.stats.sizeInArmy, 0);
    // The division gives 5, so even the bulkiest card allowed fits four times into an army of 20.
    EXPECT_LE(card.stats.sizeInArmy, ARMY_CAPACITY_AT_LEVEL_1 / 4) << "a weak army still holds a few";
    EXPECT_GT(card.stats.powerCoefficient, 0.0f);
    EXPECT_LE(card.stats.powerCoefficient, 1.0f);
    EXPECT_GT(card.stats.GetSpeed(), 0.0f);
  }
}

TEST_F(GameContentTest, MinionCardsStandOutsideTheCatalogueAndTakeNoPlaceOrPower) {
  ASSERT_FALSE(tables.minionCards.empty());
  std::set<std::string> names;
  for (const Card& card : tables.cards) names.insert(card.name);
  for (const Card& minion : tables.minionCards) {
    SCOPED_TRACE(minion.name);
    EXPECT_EQ(minion.Id, 0);
    EXPECT_EQ(minion.stats.sizeInArmy, 0);
    EXPECT_EQ(minion.stats.powerCoefficient, 0.0f);
    EXPECT_GT(minion.stats.health, 0);
    // Both lists feed one set, so the size check below catches a name repeated within either list
    // as well as one shared between a card and a minion.
    names.insert(minion.name);
  }
  // Fighters are pooled under their card's name: two cards of one name would share a pool.
  EXPECT_EQ(names.size(), tables.cards.size() + tables.minionCards.size());
}

TEST_F(GameContentTest, ArenasOpenEveryCardStartingWithTheStarterCardsAtRatingZero) {
  // An assertion that ends the test, because front() below is undefined on an empty vector.
  ASSERT_FALSE(tables.arenas.empty());
  const GameTables::Arena& first = tables.arenas.front();
  EXPECT_EQ(first.startRating, 0);
  for (int id = 1; id <= User::STARTER_CARD_COUNT; ++id) EXPECT_TRUE(Contains(first.cardsId, id)) << id;
  // Strictly more entries than the starter cards, whose ids run from 1 to STARTER_CARD_COUNT.
  EXPECT_GT(first.cardsId.size(), static_cast<std::size_t>(User::STARTER_CARD_COUNT)) << "something to find first";
  std::set<std::string> names, sprites;
  for (const GameTables::Arena& arena : tables.arenas) {
    names.insert(arena.name);
    sprites.insert(arena.sprite);
    EXPECT_NE(arena.sky, arena.land) << arena.name << ": a picture shows both";
  }
  EXPECT_EQ(names.size(), tables.arenas.size()) << "each arena has a name of its own";
  EXPECT_EQ(sprites.size(), tables.arenas.size()) << "and a picture of its own";
  for (const Card& card : tables.cards) {
    // A card listed in no arena fails here, so adding a card to the catalogue means adding its id
    // to at least one arena too.
    EXPECT_TRUE(std::any_of(tables.arenas.begin(), tables.arenas.end(),
                            [&](const GameTables::Arena& arena) { return Contains(arena.cardsId, card.Id); }))
        << card.name << " is in no arena";
  }
}

TEST_F(GameContentTest, ChestsPrizesAndBotNames) {
  ASSERT_EQ(tables.chests.size(), 4u);
  for (std::size_t t = 0; t < tables.chests.size(); ++t) {
    // A chest's position equals the numeric value of its type, so reordering either the enum or
    // the table breaks the match.
    EXPECT_EQ(static_cast<std::size_t>(tables.chests[t].type), t);
    EXPECT_GT(tables.chests[t].cardCount, 0);
    EXPECT_GT(tables.chests[t].goldCount, 0);
  }

  EXPECT_GE(tables.prizes.size(), 12u);
  // The tutorial goes on at the trophy road, after two battles that may both have been lost.
  EXPECT_EQ(tables.prizes.front().rating, 0);
  // Strictly rising: two prizes at the same rating fail too. With the first at 0, all later ones
  // lie above 0.
  for (std::size_t i = 1; i < tables.prizes.size(); ++i) EXPECT_GT(tables.prizes[i].rating, tables.prizes[i - 1].rating);

  EXPECT_EQ(tables.freeChest.type, GameTables::ChestType::Bronze);
  EXPECT_EQ(tables.freeChest.periodSeconds, 4 * 60 * 60) << "a free chest every four hours";

  EXPECT_EQ(tables.botNames.size(), 58u);
  EXPECT_EQ(std::set<std::string>(tables.botNames.begin(), tables.botNames.end()).size(), 58u) << "all different";
  // size() counts bytes, so a letter outside ASCII uses up more than one of the 16 in UTF-8.
  for (const std::string& name : tables.botNames) EXPECT_TRUE(!name.empty() && name.size() <= 16) << name;
}

TEST_F(GameContentTest, UpgradeTablesAndDropChance) {
  // Both upgrade tables hold 14 entries, one per upgrade step, and are compared value by value.
  EXPECT_EQ(tables.CARD_UPGRADE_GOLD_COST,
            (std::vector<int>{20, 35, 75, 140, 290, 480, 800, 1250, 1875, 2800, 4000, 5200, 6800, 8400}));
  EXPECT_EQ(tables.CARD_UPGRADE_CARDS_COUNT,
            (std::vector<int>{20, 30, 50, 80, 130, 210, 340, 550, 890, 1440, 2330, 3770, 6100, 10000}));
  EXPECT_EQ(tables.newCardDropChance, 0.4f);
}

// A copy of the content folder in which one file is changed.
class DamagedContent {
 public:
  DamagedContent() {
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder())) {
      std::filesystem::copy(entry.path(), folder.path() / entry.path().filename());
    }
  }
  // The file must still be valid JSON, since it is parsed, changed in memory and written back
  // whole. Parsing finishes before Write empties the same file. To break the syntax itself, call
  // Write directly.
  void Edit(const std::string& file, const std::function<void(Json&)>& change) {
    std::ifstream in(folder.path() / file);
    Json json = Json::parse(in);
    change(json);
    Write(file, json.dump(2));
  }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before the loader reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder.path() / file) << text; }

  Engine::Testing::TempDataFolder folder;
};

// The file name is handed to the damage function as an argument, so a case names its file once and
// the same name is then looked for in the message.
struct DamageCase {
  const char* file;
  std::function<void(DamagedContent&, const char* file)> damage;
  const char* member;   // as the message names it
  const char* problem;
};

// Adapts a change of parsed JSON to the signature a case needs. The change is captured by value
// because it runs long after this function has returned.
std::function<void(DamagedContent&, const char*)> Editing(std::function<void(Json&)> change) {
  return [change](DamagedContent& content, const char* file) { content.Edit(file, change); };
}

TEST(DamagedGameContent, IsRefusedWithAMessageNamingTheFileAndTheMember) {
  // Indexes in the member paths count from 0, so cards[4] should carry Id 5 and is refused with 7.
  // Erasing entry 13 of an upgrade table removes the last of 14 and leaves 13, which breaks the
  // required length.
  const DamageCase cases[] = {
      {"cards.json", Editing([](Json& j) { j["cards"][2]["stats"].erase("health"); }), "cards[2].stats.health",
       "missing"},
      {"cards.json", Editing([](Json& j) { j["cards"][1]["rarity"] = "Platinum"; }), "cards[1].rarity",
       "is not one of Bronze, Silver, Gold"},
      {"cards.json", Editing([](Json& j) { j["cards"][4]["Id"] = 7; }), "cards[4].Id", "expected 5"},
      {"cards.json", Editing([](Json& j) { j["cards"][0]["stats"]["damage"] = "many"; }), "cards[0].stats.damage",
       "expected a 32-bit integer"},
      {"cards.json", Editing([](Json& j) { j["cards"][3]["stats"]["powerCoefficient"] = 0; }),
       "cards[3].stats.powerCoefficient", "must be above 0"},
      {"cards.json", Editing([](Json& j) { j["minions"][0]["stats"]["sizeInArmy"] = 1; }),
       "minions[0].stats.sizeInArmy", "must be 0 for a minion"},
      {"tables.json", Editing([](Json& j) { j["arenas"][1]["cardsId"][0] = 99; }), "arenas[1].cardsId[0]",
       "no card has this id"},
      {"tables.json", Editing([](Json& j) { std::swap(j["chests"][0], j["chests"][1]); }), "chests[0].type",
       "expected Bronze"},
      {"tables.json", Editing([](Json& j) { j["chests"][1]["cardCount"] = -5; }), "chests[1].cardCount",
       "must be at least 0"},
      {"tables.json", Editing([](Json& j) { j["prizes"][3]["rating"] = 1; }), "prizes[3].rating", "rising rating"},
      {"tables.json", Editing([](Json& j) { j["arenas"][2]["startRating"] = 100; }), "arenas[2].startRating",
       "rising start rating"},
      {"tables.json", Editing([](Json& j) { j["arenas"][0]["sky"] = "blue"; }), "arenas[0].sky", "a colour"},
      {"tables.json", Editing([](Json& j) { j["arenas"][3].erase("name"); }), "arenas[3].name", "missing"},
      {"tables.json", Editing([](Json& j) { j["freeChest"]["periodSeconds"] = 0; }), "freeChest.periodSeconds",
       "must be at least 1"},
      {"tables.json", Editing([](Json& j) { j["freeChest"]["type"] = "Wooden"; }), "freeChest.type", "is not one of"},
      {"tables.json", Editing([](Json& j) { j["CARD_UPGRADE_CARDS_COUNT"].erase(13); }), "CARD_UPGRADE_CARDS_COUNT",
       "expected 14 entries"},
      {"bot_names.json", [](DamagedContent& c, const char* file) { c.Write(file, "{\"botNames\": [\"Ash\","); }, "",
       "not valid JSON"},
      {"bot_names.json", [](DamagedContent& c, const char* file) { std::filesystem::remove(c.folder.path() / file); },
       "", "cannot be read"},
  };
  for (const DamageCase& test : cases) {
    SCOPED_TRACE(std::string(test.file) + " " + test.member + ": " + test.problem);
    // A fresh copy for each case keeps the damages from adding up, so the error can come only from
    // this case's change.
    DamagedContent content;
    test.damage(content, test.file);
    try {
      LoadGameTables(content.folder.path());
      // Reached only when the loader accepts the damaged folder. An exception of another type is
      // not caught below and fails the whole test, skipping the remaining cases.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find((content.folder.path() / test.file).string()), std::string::npos) << message;
      // The colon after the path makes the match end at the member itself, so a message about
      // something nested deeper does not pass. It is left out for cases where the file as a whole
      // is at fault.
      EXPECT_NE(message.find(std::string(test.member) + (*test.member ? ": " : "")), std::string::npos) << message;
      // A substring is enough, so a case may quote just the telling part of the loader's wording.
      EXPECT_NE(message.find(test.problem), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace Valdrenn::Content
