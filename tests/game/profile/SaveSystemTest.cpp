/*
 * Checks SaveSystem from both ends: settings kept as integers in LocalStore, and profile values
 * that change in memory and are then written to the database. The settings tests store raw
 * integers and read them through SaveSystem, then do the reverse. The profile tests call a setter,
 * read the value back before any frame runs, and then step frames through Stored to compare the
 * database node. Rows of a table share one store or profile, so what a row leaves behind reaches
 * the next unless the loop resets it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/store/LocalStore.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/profile/ProfileInMenu.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn::Testing {
namespace {

using Engine::Json;
using Engine::LocalStore;
using Stage = SaveSystem::TutorialStage;

class LocalSettingsTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the reload happens with the test's own
  // data folder in place.
  LocalSettingsTest() { LocalStore::Reload(); }

  Engine::Testing::TempDataFolder data;
  Engine::LogCapture log;
};

TEST_F(LocalSettingsTest, TheFirstReadOfTheTutorialStageStoresTheAttackTutorial) {
  EXPECT_EQ(SaveSystem::tutorialStage(), Stage::AttackTutorial);
  ASSERT_TRUE(LocalStore::HasKey("TutorialStage"));
  // The default of -1 tells a stored 0 from a missing key; a default of 0 would pass either way.
  EXPECT_EQ(LocalStore::GetInt("TutorialStage", -1), 0);

  SaveSystem::SetTutorialStage(Stage::Register);
  EXPECT_EQ(LocalStore::GetInt("TutorialStage"), 4);
  LocalStore::Reload();
  EXPECT_EQ(SaveSystem::tutorialStage(), Stage::Register);
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(LocalSettingsTest, AStoredStageOutsideTheStagesReadsAsTheNearestAndIsLogged) {
  struct Case {
    int stored;
    Stage read;
  };
  // Both ends are clamped: -3 goes up to the first stage, while 6 and 1000 come down to Finish.
  const Case cases[] = {{-3, Stage::AttackTutorial}, {6, Stage::Finish}, {1000, Stage::Finish}};
  for (const Case& test : cases) {
    LocalStore::SetInt("TutorialStage", test.stored);
    // Ties the single log line expected below to this read and not to an earlier row.
    log.Clear();
    EXPECT_EQ(SaveSystem::tutorialStage(), test.read) << test.stored;
    EXPECT_EQ(log.texts().size(), 1u) << test.stored;
  }
}

TEST_F(LocalSettingsTest, SwitchesReadOnWhenAbsentOrOneAndAreStoredAsOneOrZero) {
  struct Switch {
    const char* key;
    bool (*read)();
    void (*write)(bool);
  };
  const Switch switches[] = {{"IsSoundOn", SaveSystem::isSoundsOn, SaveSystem::SetIsSoundsOn},
                             {"IsMusicOn", SaveSystem::isMusicOn, SaveSystem::SetIsMusicOn},
                             {"UseParticles", SaveSystem::useParticles, SaveSystem::SetUseParticles},
                             {"UseNotify", SaveSystem::useNotify, SaveSystem::SetUseNotify}};
  struct Stored {
    std::optional<int> value;
    bool on;
  };
  // Only an absent key or exactly 1 reads as on; 2 and -1 are off, so the rule is not "anything
  // but zero".
  const Stored stored[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Switch& each : switches) {
    SCOPED_TRACE(each.key);
    for (const Stored& test : stored) {
      // Starts each row from an absent key, so the row without a value really reads a missing one.
      LocalStore::DeleteKey(each.key);
      if (test.value) LocalStore::SetInt(each.key, *test.value);
      EXPECT_EQ(each.read(), test.on) << (test.value ? std::to_string(*test.value) : "absent");
    }
    each.write(false);
    EXPECT_EQ(LocalStore::GetInt(each.key, -1), 0);
    EXPECT_FALSE(each.read());
    each.write(true);
    EXPECT_EQ(LocalStore::GetInt(each.key, -1), 1);
    EXPECT_TRUE(each.read());
  }
}

class SaveSystemTest : public ProfileInMenu {
 protected:
  // The database value at `member` of the profile once every write started so far has been done.
  Json Stored(const std::string& member) {
    StepFrames(3);
    return Read(ProfilePath(member));
  }
};

TEST_F(SaveSystemTest, EachChangeIsMadeInMemoryAtOnceAndWrittenAtItsPath) {
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<Json()> read;
    Json readAtOnce;
    const char* path;
    Json written;
  };
  // Card numbers start at 1 and the list at 0, so cards[4] is card 5. These counts are set in
  // memory only, which is why the database still has 0 copies of card 7 at the end although the
  // game shows 12.
  Profile().cards[4].cardsCount = 30;
  Profile().cards[6] = {0, 12};
  Profile().cards[2].cardsCount = 3;
  // The rows build on each other, so their order matters: rating 400 raises the best rating and
  // the later 350 leaves it at 400; the lost battle gives {1, 0} and the won one then {2, 1}.
  // Results also stay within limits: 3 - 5 copies ends at 0, and gold of 1'000'000'197 at
  // 1'000'000'000.
  const Case cases[] = {
      {"remove ads", [] { SaveSystem::SetIsRemoveAds(true); }, [] { return Json(SaveSystem::isRemoveAds()); }, true,
       "isRemoveAd", true},
      {"rating", [] { SaveSystem::SetRating(321); }, [] { return Json(SaveSystem::Rating()); }, 321, "rating", 321},
      {"a rating above the best", [] { SaveSystem::SetRating(400); }, [] { return Json(SaveSystem::BestRating()); },
       400, "bestRating", 400},
      {"a rating below it", [] { SaveSystem::SetRating(350); }, [] { return Json(SaveSystem::BestRating()); }, 400,
       "bestRating", 400},
      {"a battle lost",
       [] { SaveSystem::CountBattle(false); },
       [] {
         return Json::array({SaveSystem::BattlesCount(), SaveSystem::WinsCount()});
       },
       {1, 0},
       "battlesCount",
       1},
      {"a battle won",
       [] { SaveSystem::CountBattle(true); },
       [] {
         return Json::array({SaveSystem::BattlesCount(), SaveSystem::WinsCount()});
       },
       {2, 1},
       "winsCount",
       1},
      {"gold", [] { SaveSystem::SetGold(77); }, [] { return Json(SaveSystem::Gold()); }, 77, "gold", 77},
      {"gems", [] { SaveSystem::SetGems(9); }, [] { return Json(SaveSystem::Gems()); }, 9, "gem", 9},
      {"card 9 into deck slot 2",
       [] { SaveSystem::SetDeckCard(2, 9); },
       [] { return Json(SaveSystem::GetDeck()); },
       {1, 2, 9, 4},
       "deck/2",
       9},
      {"prize 3 claimed", [] { SaveSystem::OpenChest(3); }, [] { return Json(SaveSystem::GetPrizes()[3]); }, true,
       "prizes/3", true},
      {"card 7 collected",
       [] { SaveSystem::CollectNewCard(7); },
       [] {
         return Json::array({SaveSystem::GetCardLevel(7), SaveSystem::GetCardCount(7)});
       },
       {1, 12},
       "cards/6/level",
       1},
      {"card 2 upgraded", [] { SaveSystem::UpgradeCardLevel(2); }, [] { return Json(SaveSystem::GetCardLevel(2)); }, 2,
       "cards/1/level", 2},
      {"20 of 30 copies of card 5 spent", [] { SaveSystem::UpdateCardCount(5, -20); },
       [] { return Json(SaveSystem::GetCardCount(5)); }, 10, "cards/4/cardsCount", 10},
      {"more copies of card 3 spent than held", [] { SaveSystem::UpdateCardCount(3, -5); },
       [] { return Json(SaveSystem::GetCardCount(3)); }, 0, "cards/2/cardsCount", 0},
      {"gold beyond what a profile holds", [] { SaveSystem::SetGold(1'000'000'197); },
       [] { return Json(SaveSystem::Gold()); }, 1'000'000'000, "gold", 1'000'000'000},
      {"a rating below 0", [] { SaveSystem::SetRating(-3); }, [] { return Json(SaveSystem::Rating()); }, 0, "rating",
       0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    test.apply();
    // No frame has been stepped since the change, so a setter that waited for its write would fail
    // here.
    EXPECT_EQ(test.read(), test.readAtOnce) << "before the write is done";
    EXPECT_EQ(Stored(test.path), test.written);
  }
  EXPECT_EQ(Stored("cards/6/cardsCount"), 0) << "collecting a card leaves its stored count alone";
  EXPECT_EQ(&SaveSystem::GetDeck(), &Profile().deck) << "the profile's own list";
  EXPECT_EQ(&SaveSystem::GetPrizes(), &Profile().prizes);
  EXPECT_FALSE(LostConnectionShown());
}

TEST_F(SaveSystemTest, ExperienceRaisesTheLevelByOneAtItsThresholdAndKeepsTheRest) {
  struct Case {
    int level;
    int value;
    int newLevel;
    int newExperience;
  };
  // A level-up takes the level's threshold off the experience, once per call: level 1 needs 20, so
  // 100 gives level 2 with 80 left, although 80 is past the 30 of level 2. Level 14 needs 10000;
  // level 15 goes no higher and keeps its experience, up to 1'000'000'000. A negative value
  // becomes 0.
  const Case cases[] = {
      {1, 20, 2, 0},          {1, 19, 1, 19},
      {1, 100, 2, 80},        {2, 30, 3, 0},
      {7, 339, 7, 339},       {14, 10000, 15, 0},
      {15, 10000, 15, 10000}, {15, 2000000, 15, 2000000},
      {1, -5, 1, 0},          {15, 1'000'000'010, 15, 1'000'000'000},
  };
  constexpr int UNTOUCHED = 99;
  for (const Case& test : cases) {
    SCOPED_TRACE("level " + std::to_string(test.level) + ", experience " + std::to_string(test.value));
    Profile().level = test.level;
    // Plants a level in the database that no row expects. Without a level-up the 99 must still be
    // there afterwards, which shows that the level was not written.
    WriteJson(ProfilePath("level"), std::to_string(UNTOUCHED));
    SaveSystem::SetExperience(test.value);
    EXPECT_EQ(SaveSystem::Level(), test.newLevel);
    EXPECT_EQ(SaveSystem::Experience(), test.newExperience);
    EXPECT_EQ(Stored("experience"), test.newExperience);
    EXPECT_EQ(Stored("level"), test.newLevel == test.level ? UNTOUCHED : test.newLevel) << "written on a level-up only";
  }
}

TEST_F(SaveSystemTest, ExperienceGainedPastTwoThresholdsLevelsUpOnTheNextGain) {
  SaveSystem::SetExperience(60);  // level 1: threshold 20, then 30 at level 2
  EXPECT_EQ(SaveSystem::Level(), 2);
  EXPECT_EQ(SaveSystem::Experience(), 40);
  // The 40 carried over is already past 30, but the threshold is applied only when experience is
  // set: 45 - 30 leaves 15 at level 3.
  SaveSystem::SetExperience(SaveSystem::Experience() + 5);
  EXPECT_EQ(SaveSystem::Level(), 3);
  EXPECT_EQ(SaveSystem::Experience(), 15);
  EXPECT_EQ(Stored("level"), 3);
  EXPECT_EQ(Stored("experience"), 15);
}

}  // namespace
}  // namespace Valdrenn::Testing
