/*
 * Plays the buyer and the player of a purchase: a product is requested, the screen's buttons are
 * found by name in the current world and clicked, and the answers collect in `results`. The
 * service is static and holds one waiting request, so the fixture resets it after each test.
 * Clicks answer at once, while the screen goes only when the runtime steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "services/purchases/PurchaseScreen.h"
#include "services/purchases/PurchaseService.h"

namespace Services::Purchases {
namespace {

class PurchaseServiceTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so no waiting callback outlives the `results` it writes
  // to.
  ~PurchaseServiceTest() override { PurchaseService::Reset(); }

  void Buy(const Product& product) {
    PurchaseService::Purchase(product, [this](PurchaseResult result) { results.push_back(result); }, owner.Guard());
  }
  static Engine::GameObject* Screen() { return Engine::World::Current().Find(PurchaseScreen::NAME); }
  static Engine::Button& ButtonOf(const char* name) {
    Engine::GameObject* button = Engine::World::Current().Find(name);
    // Throws because a function returning a reference cannot use ASSERT; the test fails with the
    // button's name.
    if (!button) throw std::runtime_error(std::string("no button ") + name);
    return *button->GetComponent<Engine::Button>();
  }

  Engine::LogCapture log;
  Engine::Runtime runtime;
  Engine::Object owner;
  std::vector<PurchaseResult> results;
};

TEST_F(PurchaseServiceTest, ThePlayersAnswerIsReportedOnceAndTakesTheScreenDown) {
  struct Case {
    const char* button;
    PurchaseResult result;
  };
  for (const Case& c : {Case{"Confirm", PurchaseResult::Purchased}, Case{"Cancel", PurchaseResult::Cancelled}}) {
    results.clear();
    Buy({"gems_500", "500 Gems", "$4.99"});
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(PurchaseService::waiting());
    runtime.StepSeconds(10);  // it waits for the player
    EXPECT_TRUE(results.empty()) << c.button;
    Engine::Button& button = ButtonOf(c.button);
    button.Click();
    // The reference is still good, as the screen is taken down no earlier than the next Step().
    button.Click();  // a second press in the same frame answers nothing more
    EXPECT_EQ(results, std::vector<PurchaseResult>{c.result}) << c.button;
    EXPECT_FALSE(PurchaseService::waiting());
    runtime.Step();
    EXPECT_EQ(Screen(), nullptr) << c.button;
  }
}

TEST_F(PurchaseServiceTest, ASecondRequestWhileOneWaitsIsRefusedAndShowsNothing) {
  Buy({"gems_500", "500 Gems", "$4.99"});
  Buy({"remove_ads", "No more ads", "$2.99"});
  // The refusal comes at once, while the first request has no answer yet.
  EXPECT_EQ(results, std::vector<PurchaseResult>{PurchaseResult::Refused});
  EXPECT_TRUE(log.Contains("Purchase of remove_ads refused: another purchase waits for its answer"));
  runtime.Step();
  // A single canvas: the refused request added no second screen.
  EXPECT_EQ(Engine::World::Current().FindObjectsOfType<Engine::Canvas>().size(), 1u);
  ButtonOf("Confirm").Click();
  EXPECT_EQ(results.back(), PurchaseResult::Purchased);
}

TEST_F(PurchaseServiceTest, AnAnswerAfterTheBuyerIsGoneReachesNobody) {
  auto buyer = std::make_unique<Engine::Object>();
  PurchaseService::Purchase(
      {"gold_1000", "1000 Gold", "$0.99"}, [this](PurchaseResult r) { results.push_back(r); }, buyer->Guard());
  // The guard's object is gone, so the callback is skipped, yet the click must still end the
  // waiting or later purchases would be refused.
  buyer.reset();
  ButtonOf("Confirm").Click();
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(PurchaseService::waiting());
}

}  // namespace
}  // namespace Services::Purchases
