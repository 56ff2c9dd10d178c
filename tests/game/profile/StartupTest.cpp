/*
 * Starts the game on a prepared local store and cloud, then checks which scene comes up, what the
 * player's record holds and what is left in the database. The order matters: StoreReturningPlayer
 * puts a known player in place, WriteJson or LocalStore then changes parts of it, and Boot comes
 * last, since the start is what reads them. The record in memory (userData) and the stored node
 * are checked apart, because a repaired value differs between the two. Tests with a table of cases
 * build a GameRun for each case, so nothing carries over to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "game/core/MainSettings.h"
#include "tests/game/profile/ProfileTesting.h"

namespace Valdrenn::Testing {
namespace {

using Engine::Json;

class StartupTest : public GameTest {};

TEST_F(StartupTest, FirstStartCreatesAGuestProfileAndAsksForTheBattleScene) {
  Engine::LocalStore::SetInt("IsMusicOn", 0);  // the store is emptied for a new player
  Boot(1);  // every answer of the cloud is there when awaited, so the whole sequence runs in its first frame

  ASSERT_EQ(ActiveScene(), SceneLoader::BATTLE_SCENE);
  const std::string id = CloudManager::UserId();
  ASSERT_EQ(id.size(), 12u);
  // A set drops repeats, so a size of 12 means that no character occurs twice in the id.
  EXPECT_EQ(std::set<char>(id.begin(), id.end()).size(), 12u) << id;
  for (char c : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;
  EXPECT_FALSE(Engine::LocalStore::HasKey("IsMusicOn"));

  Json stored = Read(ProfilePath());
  ASSERT_TRUE(stored.contains("registrationTime")) << stored.dump();
  EXPECT_TRUE(stored["registrationTime"].is_number_integer());
  // The time differs from run to run, so only its presence and type are checked; it is then taken
  // out so that the rest can be compared whole.
  stored.erase("registrationTime");
  Json cards = Json::array();
  // A new player owns the first four cards, at level 1 with one copy each; the other twenty stand
  // at zero. The deck below holds these same four.
  for (int i = 0; i < 24; ++i) cards.push_back({{"level", i < 4 ? 1 : 0}, {"cardsCount", i < 4 ? 1 : 0}});
  const Json expected = {{"name", "Guest"},
                         {"level", 1},
                         {"experience", 10},
                         {"gold", 25},
                         {"gem", 5},
                         {"rating", 0},
                         {"cards", cards},
                         {"deck", {1, 2, 3, 4}},
                         {"prizes", Json(std::vector<bool>(MainSettings::Instance->prizes.size(), false))},
                         {"isRemoveAd", false},
                         {"hasPremiumPass", false},
                         {"battlesCount", 0},
                         {"winsCount", 0},
                         {"bestRating", 0},
                         {"freeChestTime", 0}};
  // The database tree keeps members by name, not in order.
  EXPECT_EQ(nlohmann::json::parse(stored.dump()), nlohmann::json::parse(expected.dump()));

  // The record's own JSON form keeps the field order.
  const Json written = Engine::ToJson(*Manager().userData);
  // Names are gathered in the order the record writes them, so a field moved in the record fails
  // here even if its value is right. There is no registrationTime among them: it is in the stored
  // node but not in the record's own form.
  std::vector<std::string> members;
  for (const auto& [name, value] : written.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"name", "level", "experience", "gold", "gem", "rating", "cards", "deck",
                                               "prizes", "isRemoveAd", "hasPremiumPass", "battlesCount", "winsCount",
                                               "bestRating", "freeChestTime"}));
  EXPECT_EQ(written, expected);
  // No value of a new profile contains a space, not even the name "Guest", so a space found here
  // could only come from formatting.
  EXPECT_TRUE(Engine::ToJsonText(*Manager().userData).find(' ') == std::string::npos) << "compact text";

  EXPECT_TRUE(log.Contains("TASK COMPLETE"));
  EXPECT_FALSE(LostConnectionShown());
  EXPECT_FALSE(NewVersionShown());
}

TEST(StartupIds, TwoGamesSeededAlikeGetDifferentProfileIds) {
  std::string first;
  {
    GameRun run;  // every run seeds the shared generator with the same value
    run.Boot(1);
    // The id is copied out before the closing brace ends the first run, since the second game must
    // start on its own and the two ids are compared after it.
    first = CloudManager::UserId();
  }
  GameRun again;
  again.Boot(1);
  ASSERT_EQ(first.size(), 12u);
  EXPECT_NE(CloudManager::UserId(), first);
}

// Stages 0 and 1 lead to the battle and stages 2 to 5 to the menu, so the cases cover both sides
// of the change between 1 and 2. Whatever the scene, the stored record and id must come through
// the start unchanged.
TEST(StartupStages, AReturningPlayerGoesToTheSceneOfItsTutorialStageWithItsRecordKept) {
  struct Case {
    int stage;
    int scene;
  };
  const Case cases[] = {{0, SceneLoader::BATTLE_SCENE}, {1, SceneLoader::BATTLE_SCENE}, {2, SceneLoader::MENU_SCENE},
                        {3, SceneLoader::MENU_SCENE},   {4, SceneLoader::MENU_SCENE},   {5, SceneLoader::MENU_SCENE}};
  for (const Case& test : cases) {
    SCOPED_TRACE("stage " + std::to_string(test.stage));
    GameRun run;  // a fresh data folder, cloud and engine for each stage
    User user;
    user.name = "Ravel";
    user.gold = 700;
    run.StoreReturningPlayer(test.stage, user);
    // The counts are written as separate nodes below the profile. Keep the wins at or below the
    // battles: a higher number would be cut down to the battles at the start, and the 9 expected
    // below would fail.
    run.WriteJson(run.ProfilePath("battlesCount"), "12");
    run.WriteJson(run.ProfilePath("winsCount"), "9");
    run.Boot(1);  // the whole sequence in its first frame

    EXPECT_EQ(run.ActiveScene(), test.scene);
    EXPECT_EQ(run.Read(run.ProfilePath("battlesCount")), 12);
    EXPECT_EQ(run.Read(run.ProfilePath("winsCount")), 9);
    // Checked with ASSERT because the lines below dereference the record; a failure here also ends
    // the stages still to come.
    ASSERT_TRUE(CloudManager::Instance->userData);
    EXPECT_EQ(CloudManager::Instance->userData->battlesCount, 12);
    EXPECT_EQ(CloudManager::Instance->userData->winsCount, 9);
    EXPECT_EQ(CloudManager::Instance->userData->name, "Ravel");
    EXPECT_EQ(CloudManager::Instance->userData->gold, 700);
    EXPECT_EQ(CloudManager::UserId(), GameRun::STORED_ID);
  }
}

TEST_F(StartupTest, AStoredProfileLackingMembersIsCompletedFromANewProfile) {
  StoreReturningPlayer(2);
  // Each list is shorter than a new profile's, so the start has to fill them entry by entry: the
  // first card and prize come from the store and the rest from a new profile. The deck's only
  // card, 5, has no stored entry, so it counts as level 0 and not owned.
  WriteJson(ProfilePath(), R"({"name":"Oriel","gold":40,"cards":[{"level":3,"cardsCount":7}],"prizes":[true],"deck":[5]})");
  Boot();

  ASSERT_EQ(ActiveScene(), SceneLoader::MENU_SCENE);
  const User& user = *Manager().userData;
  EXPECT_EQ(user.name, "Oriel");
  EXPECT_EQ(user.gold, 40);
  EXPECT_EQ(user.level, 1);
  EXPECT_EQ(user.experience, 10);
  EXPECT_EQ(user.gem, 5);
  // The sizes are asserted before front and back entries are read, as an unfilled list would make
  // those reads invalid.
  ASSERT_EQ(user.cards.size(), MainSettings::Instance->cards.size());
  EXPECT_EQ(user.cards[0].level, 3);
  EXPECT_EQ(user.cards[0].cardsCount, 7);
  EXPECT_EQ(user.cards.back().level, 0);
  ASSERT_EQ(user.prizes.size(), MainSettings::Instance->prizes.size());
  EXPECT_TRUE(user.prizes[0]);
  EXPECT_FALSE(user.prizes.back());
  EXPECT_EQ(user.deck, (std::vector<int>{1, 2, 3, 4})) << "card 5 is not owned; card 1 is, and takes its place";
}

// Whether an error line holding `part` was logged.
bool Logged(const GameRun& run, const std::string& part) {
  // The lines are held in one variable so that begin and end belong to the same container, even if
  // lines() builds a new one on each call.
  const auto lines = run.log.lines();
  return std::any_of(lines.begin(), lines.end(), [&](const Engine::Log::Line& line) {
    return line.level == Engine::Log::Level::Error && line.text.find(part) != std::string::npos;
  });
}

// Values of the wrong type (or beyond 32 bits) take a new profile's value and are logged, and the player reaches the
// menu; a node that is no profile at all offers a new one. Never the lost-connection screen, which no retry could
// leave, and the stored node is left as it is.
TEST(StartupProfiles, WrongTypesTakeANewProfilesValueAndANodeThatIsNoProfileOffersANewOne) {
  struct Case {
    std::string node;
    bool menu;  // else the damaged-profile screen
    // Tells whether the record took the expected values. It is called only when the menu is
    // expected, as there is no record to pass otherwise; those rows hold `none` just to fill the
    // place.
    std::function<bool(const User&)> taken;
    const char* logged;
  };
  const auto none = [](const User&) { return true; };
  // 2147483648 is one more than a 32-bit int can hold. The low 32 bits of -4294967296 are all
  // zero, so a plain cut would give gem 0; expecting 5 tells a refused value from a truncated one.
  // Other rows show that the fallback is per value: a bad gold keeps the good name, a bad
  // prizes[0] keeps prizes[1], and a card with a bad level keeps its cardsCount of 2.
  const Case cases[] = {
      {R"({"gold":2147483648})", true, [](const User& u) { return u.gold == 25; }, "gold: expected a number in range"},
      {R"({"gold":1.5})", true, [](const User& u) { return u.gold == 25; }, "gold"},
      {R"({"name":"Oriel","gold":"lots"})", true, [](const User& u) { return u.gold == 25 && u.name == "Oriel"; },
       "gold"},
      {R"({"level":"high","gem":-4294967296})", true, [](const User& u) { return u.level == 1 && u.gem == 5; },
       "level"},
      {R"({"name":5})", true, [](const User& u) { return u.name == "Guest"; }, "name"},
      {R"({"prizes":[1,true]})", true, [](const User& u) { return !u.prizes[0] && u.prizes[1]; }, "prizes[0]"},
      {R"({"hasPremiumPass":1,"isRemoveAd":"yes"})", true,
       [](const User& u) { return !u.hasPremiumPass && !u.isRemoveAd; }, "hasPremiumPass"},
      {R"({"cards":[{"level":"x","cardsCount":2}]})", true,
       [](const User& u) { return u.cards[0].level == 1 && u.cards[0].cardsCount == 2; }, "cards[0].level"},
      {R"({"cards":"none"})", true, [](const User& u) { return u.cards[3].level == 1; }, "cards"},
      {R"({"deck":[1,"2",3,4]})", true,
       [](const User& u) {
         // The text "2" at deck[1] is refused, and a new profile has card 2 in that very place, so
         // the deck comes out as 1, 2, 3, 4.
         return u.deck == std::vector<int>{1, 2, 3, 4};
       },
       "deck[1]"},
      {R"("not a profile")", false, none, "is not an object"},
      {"[1,2]", false, none, "is not an object"},
      {"7", false, none, "is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    GameRun run;
    run.StoreReturningPlayer(2);
    run.WriteJson(run.ProfilePath(), c.node);
    // Read back before the start, so the later comparison is with what the database held rather
    // than with the text that was written.
    const Json before = run.Read(run.ProfilePath());
    run.Boot();

    EXPECT_FALSE(run.LostConnectionShown());
    EXPECT_EQ(run.Manager()._damagedProfileScreen->activeSelf(), !c.menu);
    EXPECT_EQ(run.ActiveScene(), c.menu ? SceneLoader::MENU_SCENE : GameRun::NO_SCENE);
    // The record must stay empty when the node is no profile, so nothing can go on to play, or
    // save, a made-up one.
    EXPECT_EQ(run.Manager().userData.has_value(), c.menu);
    if (c.menu) {
      EXPECT_TRUE(c.taken(*run.Manager().userData));
      Json stored = run.Read(run.ProfilePath());
      // None of the nodes above holds these two counts, so if they are here now they were added
      // since. Without them the node must equal what it was.
      stored.erase("battlesCount");
      stored.erase("winsCount");
      EXPECT_EQ(stored, before) << "nothing is overwritten";
    } else {
      EXPECT_EQ(run.Read(run.ProfilePath()), before) << "nothing is overwritten";
    }
    EXPECT_TRUE(Logged(run, c.logged));
  }
}

// A stored id that is not one the game makes names no profile of its own: a new profile is made, and whatever the
// old id named is left alone.
TEST(StartupProfiles, AStoredIdOfAnotherFormMeansANewProfile) {
  struct Case {
    const char* situation;
    // A function rather than a value, because the kind of the stored entry changes too: an integer
    // in one case, text in the others.
    std::function<void()> store;
  };
  const Case cases[] = {
      {"an integer", [] { Engine::LocalStore::SetInt(CloudManager::USER_ID_KEY, 5); }},
      {"empty", [] { Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, ""); }},
      {"a path that climbs", [] { Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, "../Kq3ZbT7xWm"); }},
      {"too short", [] { Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, "Kq3Zb"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    GameRun run;
    run.StoreReturningPlayer(2);
    // Taken while the stored id is still the good one. c.store() must come after
    // StoreReturningPlayer, which stores that id, and before Boot, which reads it.
    const Json other = run.Read(run.ProfilePath());
    c.store();
    run.Boot();
    EXPECT_FALSE(run.LostConnectionShown());
    // The stored tutorial stage is 2, which would lead to the menu; the battle scene shows that
    // the old stage is not carried over to the new profile.
    EXPECT_EQ(run.ActiveScene(), SceneLoader::BATTLE_SCENE) << "a new player's first battle";
    EXPECT_TRUE(CloudManager::IsUserId(CloudManager::UserId()));
    // The path is built from STORED_ID because UserId is a new id by now, and it is the old
    // player's node that must be untouched.
    EXPECT_EQ(run.Read(std::string("users/") + GameRun::STORED_ID), other);
    EXPECT_TRUE(Logged(run, "is no profile id; a new profile is made"));
  }
}

// Each value out of its range is taken as the nearest one in the record and logged; the stored node stays as it
// was until the player changes the value.
TEST(StartupProfiles, StoredValuesOutOfRangeAreClampedAndLogged) {
  // Taken from the game's tables so that the row using cards + 1 stays exactly one past the last
  // card when cards are added.
  const int cards = static_cast<int>(Content::LoadGameTables().cards.size());
  struct Case {
    std::string node;
    std::function<bool(const User&)> taken;
    // Part of one expected error line. Where a node has two bad values, only one of them is looked
    // for in the log, while `taken` checks both.
    const char* logged;
  };
  // Some limits are fixed, such as level 1 to 15 or gem up to 1000000000 (2000000000 still fits an
  // int, so it is the game's limit that acts). Others depend on a neighbour already corrected:
  // battles of -2 become 0, so 3 wins become 0 as well, and a bestRating of 120 rises to the
  // rating of 300.
  const Case cases[] = {
      {R"({"level":10000})", [](const User& u) { return u.level == 15; }, "level 10000 is outside 1 to 15"},
      {R"({"level":0})", [](const User& u) { return u.level == 1; }, "level 0"},
      {R"({"gold":-5,"gem":2000000000})", [](const User& u) { return u.gold == 0 && u.gem == 1000000000; }, "gem"},
      {R"({"rating":-1,"experience":-7})", [](const User& u) { return u.rating == 0 && u.experience == 0; },
       "rating -1"},
      {R"({"cards":[{"level":99,"cardsCount":-3}]})",
       [](const User& u) { return u.cards[0].level == 15 && u.cards[0].cardsCount == 0; }, "cards[0].level 99"},
      {R"({"deck":[1,2,3,99]})",
       [](const User& u) {
         // Cards 1, 2 and 3 keep their places, and 4 is the one owned card left for the last.
         return u.deck == std::vector<int>{1, 2, 3, 4};
       },
       "deck[3] 99"},
      {R"({"deck":[0,1,2,3]})",
       [](const User& u) {
         // Place 0 gets 4 and not 1, because 1, 2 and 3 stand further on in the deck: a
         // replacement must differ from the cards kept after it too.
         return u.deck == std::vector<int>{4, 1, 2, 3};
       },
       "deck[0] 0"},
      {"{\"deck\":[1,2,3," + std::to_string(cards + 1) + "]}", [](const User& u) { return u.deck[3] == 4; }, "deck[3]"},
      {R"({"battlesCount":-2,"winsCount":3})", [](const User& u) { return u.battlesCount == 0 && u.winsCount == 0; },
       "battlesCount -2"},
      {R"({"battlesCount":5,"winsCount":9})", [](const User& u) { return u.winsCount == 5; },
       "winsCount 9 is outside 0 to 5"},
      {R"({"rating":300,"bestRating":120})", [](const User& u) { return u.bestRating == 300; }, "bestRating 120"},
      {R"({"freeChestTime":-60})", [](const User& u) { return u.freeChestTime == 0; }, "freeChestTime -60"},
      {R"({"freeChestTime":999999999999999})", [](const User& u) { return u.freeChestTime == 253402300799; },
       "freeChestTime 999999999999999 is outside 0 to 253402300799"},
      {R"({"deck":[5,6,7,8]})",
       [](const User& u) {
         return u.deck == std::vector<int>{1, 2, 3, 4};
       },
       "is not owned"},
      {R"({"deck":[1,1,2,3]})",
       [](const User& u) {
         // The first 1 stays and the second is replaced; 2 and 3 are held further on, which leaves
         // 4.
         return u.deck == std::vector<int>{1, 4, 2, 3};
       },
       "in the deck twice"},
      {R"({"deck":[0,2,79,9,4]})",
       [](const User& u) {
         // The fifth place is cut off, so its 4 is free again. Then 0 becomes 1, 79 becomes 3
         // because 2 is kept, and 9 becomes 4.
         return u.deck == std::vector<int>{1, 2, 3, 4};
       },
       "a deck of 5 places"},
      {R"({"deck":[9,2,3,4],"cards":[{"level":1},{"level":1},{"level":1},{"level":1}]})",
       [](const User& u) {
         return u.deck == std::vector<int>{1, 2, 3, 4};
       },
       "deck[0] 9 is not owned; taken as 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    GameRun run;
    run.StoreReturningPlayer(2);
    run.WriteJson(run.ProfilePath(), c.node);
    const Json before = run.Read(run.ProfilePath());
    run.Boot();

    EXPECT_EQ(run.ActiveScene(), SceneLoader::MENU_SCENE);
    ASSERT_TRUE(run.Manager().userData);
    EXPECT_TRUE(c.taken(*run.Manager().userData));
    // A missing member reads as null on both sides, so the same two checks serve every row,
    // whether or not its node has a level or a deck.
    EXPECT_EQ(run.Read(run.ProfilePath()).value("level", Json()), before.value("level", Json())) << "not rewritten";
    EXPECT_EQ(run.Read(run.ProfilePath()).value("deck", Json()), before.value("deck", Json())) << "not rewritten";
    const auto lines = run.log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Engine::Log::Line& line) {
      return line.level == Engine::Log::Level::Error && line.text.find(c.logged) != std::string::npos;
    }));
  }
}

TEST(StartupProfiles, AStoredTutorialStageOutsideTheStagesCountsAsTheNearestOne) {
  struct Case {
    int stored;
    int scene;
  };
  // 7 is above the stages and ends in the menu like the highest of them; -3 is below and ends in
  // the battle like stage 0.
  for (const Case test : {Case{7, SceneLoader::MENU_SCENE}, Case{-3, SceneLoader::BATTLE_SCENE}}) {
    SCOPED_TRACE(test.stored);
    GameRun run;
    run.StoreReturningPlayer(test.stored);
    run.Boot();
    EXPECT_EQ(run.ActiveScene(), test.scene);
    // The correction applies only to the value in use, so a second start would meet the same
    // stored number again.
    EXPECT_EQ(Engine::LocalStore::GetInt("TutorialStage"), test.stored) << "the store is left as it was";
    const auto lines = run.log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Engine::Log::Line& line) {
      return line.level == Engine::Log::Level::Error && line.text.find("tutorial stage") != std::string::npos;
    }));
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
