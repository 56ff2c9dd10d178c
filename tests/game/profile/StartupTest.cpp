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
  EXPECT_EQ(std::set<char>(id.begin(), id.end()).size(), 12u) << id;
  for (char c : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;
  EXPECT_FALSE(Engine::LocalStore::HasKey("IsMusicOn"));

  Json stored = Read(ProfilePath());
  ASSERT_TRUE(stored.contains("registrationTime")) << stored.dump();
  EXPECT_TRUE(stored["registrationTime"].is_number_integer());
  stored.erase("registrationTime");
  Json cards = Json::array();
  for (int i = 0; i < 24; ++i) cards.push_back({{"level", i < 4 ? 1 : 0}, {"cardsCount", i < 4 ? 1 : 0}});
  const Json expected = {{"name", "Guest"},   {"level", 1},      {"experience", 10},
                         {"gold", 25},        {"gem", 5},        {"rating", 0},
                         {"cards", cards},    {"deck", {1, 2, 3, 4}},
                         {"prizes", Json(std::vector<bool>(MainSettings::Instance->prizes.size(), false))},
                         {"isRemoveAd", false}, {"hasPremiumPass", false}};
  // The database tree keeps members by name, not in order.
  EXPECT_EQ(nlohmann::json::parse(stored.dump()), nlohmann::json::parse(expected.dump()));

  // The record's own JSON form keeps the field order.
  const Json written = Engine::ToJson(*Manager().userData);
  std::vector<std::string> members;
  for (const auto& [name, value] : written.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"name", "level", "experience", "gold", "gem", "rating", "cards", "deck",
                                               "prizes", "isRemoveAd", "hasPremiumPass"}));
  EXPECT_EQ(written, expected);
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
    first = CloudManager::UserId();
  }
  GameRun again;
  again.Boot(1);
  ASSERT_EQ(first.size(), 12u);
  EXPECT_NE(CloudManager::UserId(), first);
}

TEST(StartupStages, AReturningPlayerGoesToTheSceneOfItsTutorialStageWithCountersReset) {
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
    run.WriteJson(run.ProfilePath("battlesCount"), "12");
    run.WriteJson(run.ProfilePath("winsCount"), "9");
    run.Boot(1);  // the whole sequence in its first frame

    EXPECT_EQ(run.ActiveScene(), test.scene);
    EXPECT_EQ(run.Read(run.ProfilePath("battlesCount")), 0);
    EXPECT_EQ(run.Read(run.ProfilePath("winsCount")), 0);
    ASSERT_TRUE(CloudManager::Instance->userData);
    EXPECT_EQ(CloudManager::Instance->userData->name, "Ravel");
    EXPECT_EQ(CloudManager::Instance->userData->gold, 700);
    EXPECT_EQ(CloudManager::UserId(), GameRun::STORED_ID);
  }
}

TEST_F(StartupTest, AStoredProfileLackingMembersIsCompletedFromANewProfile) {
  StoreReturningPlayer(2);
  WriteJson(ProfilePath(), R"({"name":"Oriel","gold":40,"cards":[{"level":3,"cardsCount":7}],"prizes":[true],"deck":[5]})");
  Boot();

  ASSERT_EQ(ActiveScene(), SceneLoader::MENU_SCENE);
  const User& user = *Manager().userData;
  EXPECT_EQ(user.name, "Oriel");
  EXPECT_EQ(user.gold, 40);
  EXPECT_EQ(user.level, 1);
  EXPECT_EQ(user.experience, 10);
  EXPECT_EQ(user.gem, 5);
  ASSERT_EQ(user.cards.size(), MainSettings::Instance->cards.size());
  EXPECT_EQ(user.cards[0].level, 3);
  EXPECT_EQ(user.cards[0].cardsCount, 7);
  EXPECT_EQ(user.cards.back().level, 0);
  ASSERT_EQ(user.prizes.size(), MainSettings::Instance->prizes.size());
  EXPECT_TRUE(user.prizes[0]);
  EXPECT_FALSE(user.prizes.back());
  EXPECT_EQ(user.deck, (std::vector<int>{5, 2, 3, 4}));
}

TEST(StartupProfiles, ADamagedProfileIsLeftAsItIsAndStopsTheStart) {
  const char* damaged[] = {R"({"name":"Oriel","gold":"lots"})", R"("not a profile")", R"({"cards":[{"level":"x"}]})",
                           R"({"gold":4294967296})"};
  for (const char* node : damaged) {
    SCOPED_TRACE(node);
    GameRun run;
    run.StoreReturningPlayer(2);
    run.WriteJson(run.ProfilePath(), node);
    const Json before = run.Read(run.ProfilePath());
    run.Boot();

    EXPECT_EQ(run.Read(run.ProfilePath()), before) << "nothing is overwritten";
    EXPECT_TRUE(run.LostConnectionShown());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(run.ActiveScene(), GameRun::NO_SCENE);
    EXPECT_FALSE(run.Manager().userData);
    const auto errors = run.log.lines();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const Engine::Log::Line& line) {
      return line.level == Engine::Log::Level::Error && line.text.find("is damaged") != std::string::npos;
    }));
  }
}

// Each value out of its range is taken as the nearest one in the record and logged; the stored node stays as it
// was until the player changes the value.
TEST(StartupProfiles, StoredValuesOutOfRangeAreClampedAndLogged) {
  const int cards = static_cast<int>(Content::LoadGameTables().cards.size());
  struct Case {
    std::string node;
    std::function<bool(const User&)> taken;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"level":10000})", [](const User& u) { return u.level == 15; }, "level 10000 is outside 1 to 15"},
      {R"({"level":0})", [](const User& u) { return u.level == 1; }, "level 0"},
      {R"({"gold":-5,"gem":2000000000})", [](const User& u) { return u.gold == 0 && u.gem == 1000000000; }, "gem"},
      {R"({"rating":-1,"experience":-7})", [](const User& u) { return u.rating == 0 && u.experience == 0; }, "rating -1"},
      {R"({"cards":[{"level":99,"cardsCount":-3}]})",
       [](const User& u) { return u.cards[0].level == 15 && u.cards[0].cardsCount == 0; }, "cards[0].level 99"},
      {R"({"deck":[1,2,3,99]})", [](const User& u) { return u.deck == std::vector<int>{1, 2, 3, 4}; }, "deck[3] 99"},
      {R"({"deck":[0,1,2,3]})", [](const User& u) { return u.deck == std::vector<int>{4, 1, 2, 3}; }, "deck[0] 0"},
      {"{\"deck\":[1,2,3," + std::to_string(cards + 1) + "]}", [](const User& u) { return u.deck[3] == 4; }, "deck[3]"},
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
  for (const Case test : {Case{7, SceneLoader::MENU_SCENE}, Case{-3, SceneLoader::BATTLE_SCENE}}) {
    SCOPED_TRACE(test.stored);
    GameRun run;
    run.StoreReturningPlayer(test.stored);
    run.Boot();
    EXPECT_EQ(run.ActiveScene(), test.scene);
    EXPECT_EQ(Engine::LocalStore::GetInt("TutorialStage"), test.stored) << "the store is left as it was";
    const auto lines = run.log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Engine::Log::Line& line) {
      return line.level == Engine::Log::Level::Error && line.text.find("tutorial stage") != std::string::npos;
    }));
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
