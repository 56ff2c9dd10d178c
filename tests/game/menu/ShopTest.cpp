/*
 * Buys chests, gold, gems and the removal of ads in the menu's shop and compares the outcome in
 * the profile in memory, in the database and on the screen. The fixture's tests enter the menu
 * through EnterWith with a chosen balance before they touch the shop panel. The chest and ad tests
 * build a new PopupRun for each case instead, so balances, analytics events and sound counts do
 * not carry over. Offers priced in gems are settled at once from the balance, while those priced
 * in money wait for the store's confirmation screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/AdManager.h"
#include "game/menu/Shop_PopupUI.h"
#include "game/menu/ShopTabs.h"
#include "services/ads/HouseAdScreen.h"
#include "services/purchases/PurchaseScreen.h"
#include "tests/game/menu/MenuPopupTesting.h"

namespace Valdrenn::Testing {
namespace {

using ChestType = MainSettings::ChestType;

class ShopTest : public PopupTest {
 protected:
  // Has to run before Shop() or StripX(), which reach into the menu that EnterMenu builds.
  void EnterWith(int gems, int gold = 100) {
    User user;
    user.gem = gems;
    user.gold = gold;
    EnterMenu(5, user);
  }
  Menu::Shop_PopupUI& Shop() { return *TheMenu().ShopPanel->GetComponent<Menu::Shop_PopupUI>(); }
  float StripX() { return Shop()._scrollContent->anchoredPosition.x; }
};

TEST_F(ShopTest, TabsScrollTheStripToTheirSectionNeverPastItsEnds) {
  EnterWith(0);
  Press("Shop");
  // Sections lie 800 apart and the strip moves left, so tab 2 gives -1600. Indexes outside 0 to 3
  // are held to the nearest end: -1 gives 0, and 7 gives -2400 as tab 3 does.
  const std::pair<int, float> cases[] = {{0, 0}, {1, -800}, {2, -1600}, {3, -2400}, {-1, 0}, {7, -2400}};
  for (const auto& [tab, x] : cases) {
    Shop().ChangeTab(tab);
    EXPECT_EQ(StripX(), x) << tab;
  }
  Press("Gems Tab");
  StepFrames(1);
  EXPECT_EQ(StripX(), -1600);
  EXPECT_EQ(TheMenu().ShopPanel->GetComponent<Menu::ShopTabs>()->CurrentSection(), 2);
}

TEST(ShopChest, IsBoughtWithGemsAndOpenedOrRefusedAtTheGemSection) {
  struct Case {
    int gems;
    bool bought;
    int gemsAfter;
  };
  // The two balances sit on either side of the chest's price of 45 gems: 45 pays exactly and
  // leaves 0, 44 is one short and stays 44.
  for (const Case& c : {Case{45, true, 0}, Case{44, false, 44}}) {
    SCOPED_TRACE(c.gems);
    PopupRun run;
    User user;
    user.gem = c.gems;
    run.EnterMenu(5, user);
    run.Press("Shop");
    Menu::Shop_PopupUI& shop = *run.TheMenu().ShopPanel->GetComponent<Menu::Shop_PopupUI>();
    // Starts the strip at its first section, so that -1600 after a refusal can only come from the
    // refusal's own scrolling.
    shop.ChangeTab(0);
    run.Press("Gold Chest");
    EXPECT_EQ(run.Profile().gem, c.gemsAfter);
    EXPECT_EQ(run.StoredProfile().at("gem"), c.gemsAfter);
    EXPECT_EQ(run.TheMenu()._gemsCount->text, std::to_string(c.gemsAfter));
    EXPECT_EQ(run.Opening().gameObject().activeSelf(), c.bought);
    EXPECT_TRUE(shop.gameObject().activeSelf());
    if (c.bought) {
      EXPECT_EQ(run.Opening().currentChest, ChestType::Gold);
      EXPECT_EQ(run.AnalyticsEvents(), std::vector<std::string>{"purchase_GoldChest"});
      EXPECT_EQ(run.Plays("purchase"), 1);
    } else {
      EXPECT_EQ(shop._scrollContent->anchoredPosition.x, -1600);  // the gem section
      EXPECT_TRUE(run.AnalyticsEvents().empty());
      EXPECT_EQ(run.Plays("click_soft"), 1);
    }
  }
}

// The offer trades 140 gems for 1200 gold: 200 - 140 leaves 60 gems, and 100 + 1200 gives 1300
// gold.
TEST_F(ShopTest, GemsBuyTheGoldOfTheirOffer) {
  EnterWith(200, 100);
  Press("Shop");
  Press("Gold Tab");
  Press("Gold for 140");
  EXPECT_EQ(Profile().gem, 60);
  EXPECT_EQ(Profile().gold, 1300);
  EXPECT_EQ(TheMenu()._goldCount->text, "1300");
  EXPECT_EQ(TheMenu()._gemsCount->text, "60");
  EXPECT_EQ(StoredProfile().at("gold"), 1300);
  Press("Gold for 140");  // 60 gems are too few
  EXPECT_EQ(Profile().gem, 60);
  EXPECT_EQ(Profile().gold, 1300);
  EXPECT_EQ(StripX(), -1600);
}

TEST_F(ShopTest, PricesOutsideTheTablesChangeNothing) {
  // 500 gems are plenty, so the refusals below come from the unknown price or type and not from a
  // short balance.
  EnterWith(500, 100);
  const Engine::Json before = StoredProfile();
  Shop().BuyGoldForGems(30);
  Shop().BuyChestForGems(4);
  Shop().BuyChestForGems(-1);
  EXPECT_TRUE(log.Contains("Shop: no gold offer costs 30 gems"));
  EXPECT_TRUE(log.Contains("Shop: no chest of type 4 is sold"));
  EXPECT_TRUE(log.Contains("Shop: no chest of type -1 is sold"));
  // Compares the whole stored record, so a change to any member would show, not just one to gems
  // or gold.
  EXPECT_EQ(StoredProfile(), before);
  EXPECT_FALSE(Opening().gameObject().activeSelf());
}

TEST_F(ShopTest, TheStoresOffersGrantOnlyWhatThePlayerConfirms) {
  EnterWith(5, 100);
  Press("Shop");
  for (const auto& [pack, price] : std::vector<std::pair<std::string, std::string>>{
           {"Gems 100", "$0.99"}, {"Gems 2500", "$19.99"}, {"Gold 5000", "$3.99"}, {"Remove Ads", "$2.99"}}) {
    EXPECT_EQ(Shown(pack).transform().Find("Price")->gameObject().GetComponentInChildren<Engine::Text>()->text, price)
        << pack;
  }
  // The same pack is ordered twice: cancelled, it leaves the 5 gems alone; confirmed, it adds 550
  // to make 555.
  Press("Gems 550");
  ASSERT_TRUE(IsShown(Services::Purchases::PurchaseScreen::NAME));
  EXPECT_EQ(TextOf("Note"), "$4.99. Test store: nothing is charged") << "the store asks with the pack's price";
  Press("Cancel");
  EXPECT_EQ(Profile().gem, 5);

  Press("Gems 550");
  Press("Confirm");
  EXPECT_EQ(Profile().gem, 555);
  EXPECT_EQ(TheMenu()._gemsCount->text, "555");
  Press("Gold 5000");
  Press("Confirm");
  EXPECT_EQ(Profile().gold, 5100);
  EXPECT_EQ(TheMenu()._goldCount->text, "5100");
  EXPECT_EQ(StoredProfile().at("gem"), 555);
  EXPECT_EQ(StoredProfile().at("gold"), 5100);
  // The exact list also shows that the cancelled order logged no event.
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"purchase_gems_550"});  // gold logs nothing
}

TEST(ShopRemoveAds, AfterItNoInterstitialShowsOnTheWayBackFromABattle) {
  // The run without the purchase is the control: it proves that this way back does show an ad, so
  // its absence in the other run is due to the purchase.
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed);
    PopupRun run;
    run.EnterMenu(5);
    if (removed) {
      run.Press("RemoveAds");
      run.Press("Remove Ads");
      run.Press("Confirm");
      EXPECT_TRUE(run.Profile().isRemoveAd);
      EXPECT_EQ(run.StoredProfile().at("isRemoveAd"), true);
      EXPECT_FALSE(run.TheMenu()._removeAdsButton->activeSelf());
      EXPECT_FALSE(run.TheMenu().ShopPanel->GetComponent<Menu::Shop_PopupUI>()->_removeAdsOffer->activeSelf());
      EXPECT_EQ(run.AnalyticsEvents(), std::vector<std::string>{"purchase_remove_ads"});
    }
    run.Press("Battle");
    run.StepFrames(1);
    // At most 900 frames, so a load that never completes ends in the failed scene check below
    // instead of an endless loop.
    for (int frame = 0; frame < 15 * 60 && !LoadSceneManager::Instance->isCompleteLoading; ++frame) run.StepFrames(1);
    ASSERT_EQ(run.ActiveScene(), Scenes::BATTLE_SCENE);
    // Checked in both runs: with no ad loaded, none could show, and the run with ads removed would
    // pass for the wrong reason.
    ASSERT_TRUE(AdManager::Instance->interstitialAd()->IsLoaded());
    LoadSceneManager::Instance->LoadMenuScene();  // as the result panel's button does
    bool adShown = false;
    // The flag must already be down when LoadMenuScene returns, or this loop would end before its
    // first look for the ad. The screen is looked at before every step and a sighting is
    // remembered, since the ad may be gone by the end of the load.
    for (int frame = 0; frame < 15 * 60 && !LoadSceneManager::Instance->isCompleteLoading; ++frame) {
      adShown = adShown || run.IsShown(Services::Ads::HouseAdScreen::NAME);
      run.StepFrames(1);
    }
    EXPECT_EQ(adShown, !removed);
    if (removed) {
      // The menu has been entered anew, so the hidden offer and button now follow from the kept
      // profile and not from the purchase that hid them earlier.
      run.Press("Shop");
      run.StepFrames(1);
      EXPECT_FALSE(run.TheMenu().ShopPanel->GetComponent<Menu::Shop_PopupUI>()->_removeAdsOffer->activeSelf());
      EXPECT_FALSE(run.TheMenu()._removeAdsButton->activeSelf());
    }
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
