/*
 * Drives one interstitial ad through load, show and close on a stepped engine runtime, and records
 * its closed and failed events as strings in the order they arrive. The ad service's settings and
 * faults are static, so the fixture resets the service before and after each test, and a test
 * arranges its case by writing to them. A load needs runtime steps to finish. The shown ad is a
 * screen object looked up by name in the current world, and its button closes the ad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/KeyBinding.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdService.h"
#include "services/ads/HouseAdScreen.h"
#include "services/ads/InterstitialAd.h"

namespace Services::Ads {
namespace {

class InterstitialAdTest : public ::testing::Test {
 protected:
  InterstitialAdTest() {
    AdService::Reset();
    AdService::Initialize({});
    AdService::settings.loadSeconds = 1;
    ad->OnAdClosed.AddListener([this] { events.push_back("closed"); }, Engine::Unowned);
    ad->OnAdFailedToShow.AddListener([this](const std::string& error) { events.push_back("failed: " + error); },
                                     Engine::Unowned);
  }
  ~InterstitialAdTest() override { AdService::Reset(); }

  static Engine::GameObject* Screen() { return Engine::World::Current().Find(HouseAdScreen::NAME); }
  static Engine::Button& CloseButton() { return *Screen()->GetComponentInChildren<Engine::Button>(); }
  // A failed assertion leaves only this helper; the calling test goes on after it.
  void Load() {
    ad->LoadAd();
    runtime.StepSeconds(1.1);
    ASSERT_TRUE(ad->IsLoaded());
  }

  Engine::LogCapture log;
  // Declared before the ad, so it is built first and destroyed after it: the ad's whole life lies
  // within the runtime's.
  Engine::Runtime runtime;
  std::unique_ptr<InterstitialAd> ad = std::make_unique<InterstitialAd>("unit-1");
  std::vector<std::string> events;
};

TEST_F(InterstitialAdTest, LoadingTakesItsRealTimeAlsoWhileGameTimeStands) {
  Engine::Time::SetTimeScale(0);
  ad->LoadAd();
  // The load time of one second is 60 steps: after 59 the ad is still loading, the next step
  // completes it.
  runtime.StepFrames(59);
  EXPECT_FALSE(ad->IsLoaded());
  runtime.Step();
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(InterstitialAdTest, ALoadCanFailOrNeverFinish) {
  struct Case {
    const char* name;
    void (*arrange)();
    const char* logged;
  };
  const Case cases[] = {
      {"fault", [] { AdService::faults.loadError = "no fill"; }, "Ad unit unit-1: the ad failed to load: no fill"},
      {"never", [] { AdService::faults.loadNever = true; }, nullptr},
      {"uninitialised", [] { AdService::Reset(); },
       "Ad unit unit-1: the ad failed to load: the ad service is not initialised"},
  };
  for (const Case& c : cases) {
    // The same ad serves all cases, so the service and the log start afresh here and the events
    // are cleared at the end of the loop.
    AdService::Reset();
    AdService::Initialize({});
    log.Clear();
    c.arrange();
    ad->LoadAd();
    runtime.StepSeconds(5);
    EXPECT_FALSE(ad->IsLoaded()) << c.name;
    // For a null text the part before && is false, so Contains() is not called and false is
    // compared with false; otherwise the text must have been logged.
    EXPECT_EQ(c.logged != nullptr && log.Contains(c.logged), c.logged != nullptr) << c.name;
    ad->Show();
    runtime.Step();
    EXPECT_EQ(events, std::vector<std::string>{"failed: no ad is loaded"}) << c.name;
    events.clear();
  }
}

TEST_F(InterstitialAdTest, ALoadedAdShowsAboveEverythingUntilClosed) {
  Engine::Canvas& game = Engine::CreateCanvas("game");
  // The ad's canvas comes last in the draw order only if it is placed above a canvas of order 100,
  // not just above a default one.
  game.sortingOrder = 100;
  Load();
  ad->Show();
  EXPECT_TRUE(ad->IsShowing());
  EXPECT_FALSE(ad->IsLoaded());
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Engine::Canvas::DrawOrder().back(), Screen()->GetComponent<Engine::Canvas>());

  runtime.StepSeconds(30);  // stays until the player closes it
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(events.empty());
  CloseButton().Click();
  // The event arrives within the click, whereas the screen is looked up only after a further step,
  // when its object must be gone.
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_FALSE(ad->IsShowing());
  runtime.Step();
  EXPECT_EQ(Screen(), nullptr);
}

TEST_F(InterstitialAdTest, EscapeClosesTheAdAndPressesNothingBeneathIt) {
  Engine::Canvas& game = Engine::CreateCanvas("game");
  Engine::RectTransform& pause = Engine::CreateUiObject("pause", *game.GetComponent<Engine::RectTransform>());
  pause.Stretch();
  int pauses = 0;
  pause.gameObject().AddComponent<Engine::Button>().onClick.AddListener([&pauses] { ++pauses; }, Engine::Unowned);
  // The same key is bound beneath the ad, so a press that reached this button would raise pauses
  // to 1.
  pause.gameObject().AddComponent<Engine::KeyBinding>("Escape");
  Load();
  ad->Show();
  EXPECT_TRUE(Engine::KeyBinding::Press("Escape"));
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_EQ(pauses, 0);
}

TEST_F(InterstitialAdTest, TheScreenSurvivesASceneLoad) {
  runtime.scenes().Register(0, "other", [] {});
  Load();
  ad->Show();
  // The new scene builds nothing, so a screen found after the load is the one shown before it.
  runtime.scenes().LoadScene(0);
  EXPECT_NE(Screen(), nullptr);
}

TEST_F(InterstitialAdTest, HeadlessRunsCloseTheAdByThemselves) {
  AdService::settings.autoCloseSeconds = 2;
  Load();
  ad->Show();
  // 1.9 seconds is short of the two, 2.1 is past them, and three more seconds show that the event
  // is not repeated.
  runtime.StepSeconds(1.9);
  EXPECT_TRUE(events.empty());
  runtime.StepSeconds(0.2);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  runtime.StepSeconds(3);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(InterstitialAdTest, AFailedShowIsReportedInTheNextFrame) {
  struct Case {
    const char* name;
    void (*arrange)(InterstitialAd&);
    const char* event;
  };
  const Case cases[] = {
      {"show fault", [](InterstitialAd&) { AdService::faults.showError = "blocked"; }, "failed: blocked"},
      {"already showing", [](InterstitialAd& showing) { showing.Show(); }, "failed: an ad is already showing"},
  };
  for (const Case& c : cases) {
    AdService::faults = {};
    Load();
    // In the second case this call already shows the ad, so the Show() below is the one that
    // fails.
    c.arrange(*ad);
    ad->Show();
    EXPECT_TRUE(events.empty()) << c.name;
    runtime.Step();
    EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.name;
    events.clear();
    // The second case leaves the ad on screen. Closing it adds a closed event, which is cleared
    // before the next case compares its events.
    if (ad->IsShowing()) CloseButton().Click();
    events.clear();
    // A faulted show uses up the loaded ad as well, which is why every round loads again.
    EXPECT_FALSE(ad->IsLoaded()) << c.name;
  }
}

TEST_F(InterstitialAdTest, AnAdDestroyedWhileShowingTakesItsScreenDown) {
  Load();
  ad->Show();
  Engine::Button& close = CloseButton();
  ad.reset();
  // The click relies on the button object lasting until the next step, although its ad is already
  // destroyed.
  close.Click();  // the listener's owner is gone: nothing is called
  runtime.Step();
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace Services::Ads
