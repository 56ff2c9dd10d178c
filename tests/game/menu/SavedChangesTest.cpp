#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/json/Json.h"
#include "game/battle/LevelManager.h"
#include "game/menu/Heroes_PopupUI.h"
#include "game/menu/Shop_PopupUI.h"
#include "game/menu/TrophyRoadUI.h"
#include "game/profile/UserJson.h"
#include "services/cloud/CloudFaults.h"
#include "tests/game/menu/MenuPopupTesting.h"

namespace Valdrenn::Testing {
namespace {

using ChestType = MainSettings::ChestType;
using Services::CloudOperation;
using Services::FaultAction;

// What every action of the menu shows at once, and how it is kept: as one update, or, when the cloud refuses it,
// not at all, with the player told and the menu showing the profile as stored.
class SavedChangesTest : public PopupTest {
 protected:
  void SetUp() override {
    User user;
    user.gem = 1000;
    user.gold = 100;
    user.rating = 150;
    user.bestRating = 150;  // a sound record: the loader raises a best rating below the rating only in memory
    user.cards[1].cardsCount = 40;  // card 2 can be upgraded
    user.prizes = {false, false, false};
    EnterMenu(5, user, [](MainSettings& tables) {
      tables.prizes = {{ChestType::Bronze, 100}, {ChestType::Silver, 120}, {ChestType::Gold, 200}};
    });
  }
  Menu::Shop_PopupUI& Shop() { return *TheMenu().ShopPanel->GetComponent<Menu::Shop_PopupUI>(); }
  void Claim(std::size_t stage) {
    Press("TrophyRoad");
    Menu::TrophyRoadUI::Instance->_trophyStageUis.at(stage)->_prizeButton->Click();
  }
  void Upgrade(int card) {
    Press("Collection");
    Menu::Heroes_PopupUI& collection = *Menu::Heroes_PopupUI::Instance;
    collection.ShowCardInfo(card);
    collection.UpgradeCard();
  }
  void RefuseWrites(const std::string& reason) {
    cloud->faults().Set(CloudOperation::Set, FaultAction::Fault(reason), ProfilePath());
  }
  // The members of the record as the game reads them back, in any order.
  static nlohmann::json Members(const Engine::Json& json) {
    nlohmann::json members = nlohmann::json::parse(json.dump());
    for (const char* extra : {"registrationTime", "battlesCount", "winsCount"}) members.erase(extra);
    return members;
  }
  nlohmann::json InMemory() { return Members(Engine::ToJson(Profile())); }
};

TEST_F(SavedChangesTest, EachActionIsShownAtOnceAndStoredAsOneUpdate) {
  struct Case {
    const char* action;
    std::function<void()> take;
  };
  const Case cases[] = {
      {"a chest bought", [this] { Shop().BuyChestForGems(2); }},
      {"gold bought", [this] { Shop().BuyGoldForGems(50); }},
      {"a card upgraded", [this] { Upgrade(2); }},
      {"a prize claimed", [this] { Claim(0); }},
      {"gems granted", [this] { Shop().AddGems(50); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const nlohmann::json before = InMemory();
    log.Clear();
    c.take();
    EXPECT_NE(InMemory(), before) << "shown at once";
    EXPECT_EQ(TheMenu()._gemsCount->text, std::to_string(Profile().gem));
    EXPECT_EQ(TheMenu()._goldCount->text, std::to_string(Profile().gold));
    EXPECT_EQ(Members(StoredProfile()), InMemory());
    const std::vector<std::string> logged = log.texts();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "TASK COMPLETE"), 1) << "one write";
    if (Opening().gameObject().activeSelf()) Opening().Close();
    StepFrames(1);
  }
}

// The disk filled up during the purchase: the database kept what it had, and so does the screen after it.
TEST_F(SavedChangesTest, ARefusedPurchaseIsToldAndTheMenuShowsTheProfileAsStored) {
  const nlohmann::json stored = Members(StoredProfile());
  RefuseWrites("SQLite: database or disk is full");
  Press("Shop");
  Shop().BuyChestForGems(1);
  StepUntilMenu();
  StepFrames(2);
  EXPECT_TRUE(Manager()._notSavedScreen->activeSelf());
  EXPECT_EQ(Manager()._notSavedReason->text, "SQLite: database or disk is full");
  EXPECT_TRUE(log.Contains("A change of the profile was not saved and is undone: SQLite: database or disk is full"));
  EXPECT_EQ(InMemory(), stored);
  EXPECT_EQ(Members(StoredProfile()), stored);
  EXPECT_EQ(TheMenu()._gemsCount->text, "1000");
  EXPECT_EQ(TheMenu()._goldCount->text, "100");
  EXPECT_FALSE(Opening().gameObject().activeSelf()) << "the chest was not kept, so it is not shown";
  EXPECT_FALSE(TheMenu().ShopPanel->activeSelf()) << "the menu was built again";
}

// No prize pays twice, and none is lost: a claim the cloud refuses can be claimed again, and pays once.
TEST_F(SavedChangesTest, ARefusedClaimLeavesThePrizeToClaimAndAClaimPaysOnce) {
  RefuseWrites("no network");
  Claim(0);
  StepUntilMenu();
  EXPECT_FALSE(Profile().prizes[0]);
  EXPECT_EQ(StoredProfile().at("prizes").at(0), false);
  const int gold = Profile().gold;

  cloud->faults().Clear();
  Claim(0);
  const int credited = Profile().gold - gold;
  EXPECT_GT(credited, 0);
  EXPECT_EQ(StoredProfile().at("prizes").at(0), true);
  EXPECT_EQ(StoredProfile().at("gold"), gold + credited);
  Claim(0);  // the stage is claimed: a second press does nothing
  EXPECT_EQ(Profile().gold, gold + credited);
}

// Every chest paid for or claimed is drawn, credited and shown, the later ones after the one on screen.
TEST_F(SavedChangesTest, ChestsOpenedWhileOneIsShownComeAfterIt) {
  const int gold = Profile().gold;
  Press("Shop");
  Shop().BuyChestForGems(0);
  const int first = Profile().gold - gold;
  Shop().BuyChestForGems(0);
  const int second = Profile().gold - gold - first;
  EXPECT_EQ(Profile().gem, 1000 - 2 * Shop()._gemChestCosts[0]);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0) << "the second chest was drawn and credited too";
  EXPECT_EQ(StoredProfile().at("gold"), Profile().gold);
  EXPECT_EQ(Opening()._finishGoldCount->text, "+" + std::to_string(first));
  Press("Skip");
  ASSERT_TRUE(Opening().gameObject().activeSelf()) << "the second chest comes next";
  EXPECT_EQ(Opening()._finishGoldCount->text, "+" + std::to_string(second));
  EXPECT_TRUE(Opening()._chestPopup->activeSelf()) << "from its start";
  Press("Skip");
  EXPECT_FALSE(Opening().gameObject().activeSelf());

  Shop().gameObject().SetActive(false);
  Claim(0);
  Menu::TrophyRoadUI::Instance->_trophyStageUis.at(1)->_prizeButton->Click();
  EXPECT_EQ(StoredProfile().at("prizes"), Engine::Json::parse("[true, true, false]"));
  EXPECT_EQ(Opening().currentChest, ChestType::Bronze);
  Press("Skip");
  EXPECT_EQ(Opening().currentChest, ChestType::Silver);
}

TEST(BattleRewards, AreStoredAsOneUpdateOrToldAndPutBack) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "stored");
    PopupRun run;
    run.EnterMenu(5);
    run.runtime.scenes().LoadScene(Scenes::BATTLE_SCENE);
    run.StepFrames(2);
    if (refused) run.cloud->faults().Set(CloudOperation::Set, FaultAction::Fault("no network"), run.ProfilePath());
    run.log.Clear();
    Levels::LevelManager::Instance->Complete();
    run.StepFrames(2);
    const Engine::Json stored = run.StoredProfile();
    EXPECT_EQ(run.Manager()._notSavedScreen->activeSelf(), refused);
    EXPECT_EQ(stored.at("rating"), refused ? 0 : 10);
    EXPECT_EQ(stored.at("level"), refused ? 1 : 2);  // 10 + 10 experience reach level 2
    EXPECT_EQ(run.Profile().rating, stored.at("rating"));
    EXPECT_EQ(run.Profile().gold, stored.at("gold"));
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
