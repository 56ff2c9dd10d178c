#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Screen.h"
#include "engine/render/ColorMath.h"
#include "engine/render/KeyBinding.h"
#include "engine/render/RenderList.h"
#include "engine/time/Calendar.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/PngFile.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/TextCache.h"
#include "game/menu/ChestOpeningMotion.h"
#include "game/menu/Heroes_PopupUI.h"
#include "game/menu/Shop_PopupUI.h"
#include "game/menu/TopBarUi.h"
#include "game/menu/TrophyRoadUI.h"
#include "game/scenes/MenuWidgets.h"
#include "tests/frontend/sdl/OffscreenScene.h"
#include "tests/game/menu/MenuPopupTesting.h"

namespace Valdrenn::Testing {
namespace {

using Engine::Color;
using ChestType = MainSettings::ChestType;
namespace MenuColors = Scenes::MenuColors;

constexpr int WIDTH = 1280, HEIGHT = 720;  // the headless picture; 2/3 of a canvas unit per pixel
constexpr Color GOLD{0.98f, 0.8f, 0.25f, 1};
constexpr Color NEW_RED{0.9f, 0.18f, 0.2f, 1};
constexpr Color BRONZE_LID{0.68f, 0.42f, 0.2f, 1};
constexpr Color GOLD_LID{0.97f, 0.76f, 0.2f, 1};
constexpr Color CLAIM_GREEN{0.16f, 0.6f, 0.3f, 1};
constexpr Color TICK_GREEN{0.2f, 0.7f, 0.35f, 1};
constexpr Color LOCK_GREY{0.75f, 0.78f, 0.84f, 1};

// The menu drawn by the front end into an offscreen picture, as a headless run takes its screenshot. Each picture
// is also written to the test's data folder, or to $VALDRENN_SCREENSHOT_DIR when set, to be looked at.
class MenuScreenshotTest : public PopupTest {
 protected:
  MenuScreenshotTest() { Engine::Screen::SetSize(WIDTH, HEIGHT); }
  ~MenuScreenshotTest() override {
    Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
  }

  void Photograph(const std::string& name) {
    StepFrames(1);
    Frontend::FrameDrawer(target.renderer(), text).Draw(Engine::BuildRenderList(runtime.world()));
    text.EndFrame();
    const char* folder = std::getenv("VALDRENN_SCREENSHOT_DIR");
    const std::filesystem::path file = (folder ? std::filesystem::path(folder) : data.path()) / (name + ".png");
    EXPECT_EQ(Frontend::WritePng(file, target.Picture()), std::nullopt);
  }
  // The pixel at canvas point (x, y) of the 1920x1080 canvas is within `tolerance` steps of `color`.
  ::testing::AssertionResult Shows(float x, float y, Color color, int tolerance = 6) const {
    const int px = static_cast<int>(std::lround(x * WIDTH / 1920)), py = static_cast<int>(std::lround((1080 - y) * HEIGHT / 1080));
    return Frontend::Testing::PixelShows(target.Pixel(px, py), color, tolerance)
           << " at canvas (" << x << ", " << y << ")";
  }
  // Points of the canvas rectangle, 3 units apart, whose colour is near `color`.
  int PixelsLike(float left, float bottom, float width, float height, Color color, int tolerance = 6) const {
    int count = 0;
    for (float y = bottom; y < bottom + height; y += 3) {
      for (float x = left; x < left + width; x += 3) count += static_cast<bool>(Shows(x, y, color, tolerance));
    }
    return count;
  }

  Frontend::SdlSession session{0};
  Frontend::OffscreenTarget target{WIDTH, HEIGHT};
  Frontend::TextCache text{target.renderer()};
};

// The home screen after each change, as the player sees it: the upgrade badge, the deck tiles' copies bars, and the
// free chest, glowing while it can be opened and counting down once it has been.
TEST_F(MenuScreenshotTest, TheHomeScreenFollowsAnUpgradeAndAChestAndCountsDownTheFreeChest) {
  User user;
  user.gold = 100;
  user.cards[0] = {1, 20};  // ready to upgrade; the other deck cards hold one copy of twenty
  EnterMenu(5, user, [](MainSettings& tables) {
    tables.chests[0] = {ChestType::Bronze, 4, 40, 40, "chests/bronze"};  // copies of every deck card
    tables.arenas = {{0, {1, 2, 3, 4}, "Meadow Camp", "arenas/meadow"}};
    tables.newCardDropChance = 0;
  });
  Engine::Calendar::Set(1'893'456'000);
  const Color green = Menu::CardUI::_canUpdateColor;
  const auto barFill = [this, green](int tile) {  // left of the count on the tile's copies bar
    return PixelsLike(475 + 250.0f * static_cast<float>(tile) + 22, 390, 36, 24, green);
  };
  const auto badge = [this] { return PixelsLike(370, 685, 36, 36, MenuColors::BADGE); };
  const Color glow = Engine::Mix(Engine::Mix(MenuColors::BACKDROP, Color::black(), 0.35f), MenuColors::GOLD, 0.35f);
  const auto glowing = [this, glow] { return PixelsLike(110, 232, 60, 18, glow, 10); };
  const auto timeText = [this] { return PixelsLike(224, 90, 206, 70, MenuColors::GOLD); };
  const auto upgradePointer = [this] { return PixelsLike(200, 770, 40, 40, MenuColors::GOLD); };  // above Cards

  Photograph("home");
  EXPECT_GT(badge(), 60) << "the Cards badge";
  EXPECT_GT(barFill(0), 60) << "the first card's full green bar";
  EXPECT_EQ(barFill(1), 0);
  EXPECT_GT(glowing(), 20) << "the free chest glows";
  EXPECT_GT(timeText(), 20) << "\"Open!\"";
  EXPECT_GT(upgradePointer(), 30) << "the pointer to the first upgrade";

  Press("Collection");
  Menu::Heroes_PopupUI::Instance->_upgradeButton->Click();
  TheMenu().topBarUi->_closeButton1->Click();
  Photograph("home_upgraded");
  EXPECT_EQ(badge(), 0) << "nothing left to upgrade";
  EXPECT_EQ(barFill(0), 0) << "0 of 30 copies now";
  EXPECT_EQ(upgradePointer(), 0) << "the first upgrade is made";

  Press("FreeChest");
  Engine::KeyBinding::Press("Escape");  // skips the opening: everything is already credited
  Photograph("home_after_chest");
  EXPECT_GT(badge(), 60) << "every deck card can be upgraded now";
  for (int tile = 0; tile < 4; ++tile) EXPECT_GT(barFill(tile), 60) << "tile " << tile;
  EXPECT_EQ(glowing(), 0) << "no glow while the wait runs";
  EXPECT_GT(timeText(), 20) << "\"4:00:00\"";
  EXPECT_EQ(TheMenu()._freeChestTime->text, "4:00:00");
}

// A name written other than by registration (very long, with a line break, a tab and a colour tag), or the widest
// that registration takes, is shown within the name's place: everything else of the top bar is drawn as for a short
// name (below it the home screen's pointers and free chest move with time).
TEST_F(MenuScreenshotTest, ANameOfAnyLengthAndCharactersStaysInItsPlace) {
  EnterMenu(5);
  const auto picture = [this](const std::string& name) {
    Profile().name = name;
    TheMenu().UpdateUserInfo();
    Photograph("top-bar-name");
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) pixels.push_back(target.Pixel(x, y));
    }
    return pixels;
  };
  const std::vector<std::uint32_t> plain = picture("Ravel");
  // The name's place: canvas x 130 to 460, y 1080 - 10 - 56 (2/3 of a canvas unit per pixel), with a pixel to spare.
  const int left = 130 * WIDTH / 1920 - 2, right = 460 * WIDTH / 1920 + 2, top = 6, bottom = 50;
  constexpr int TOP_BAR_BOTTOM = 82;
  const auto changedOutside = [&](const std::vector<std::uint32_t>& other) {
    int changed = 0;
    for (int y = 0; y < TOP_BAR_BOTTOM; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        const bool inPlace = x >= left && x <= right && y >= top && y <= bottom;
        const auto at = static_cast<std::size_t>(y * WIDTH + x);
        changed += !inPlace && plain[at] != other[at];
      }
    }
    return changed;
  };
  const std::vector<std::uint32_t> hostile = picture("<color=#FF0000>" + std::string(10000, 'W') + "\nsecond line\tx");
  EXPECT_EQ(TheMenu()._userName->text, "<color=#FF0\u2026");
  EXPECT_EQ(changedOutside(hostile), 0);
  EXPECT_EQ(changedOutside(picture("WWWWWWWWWWWW")), 0) << "the widest name registration takes";
}

TEST_F(MenuScreenshotTest, AChestOpeningShowsTheChestACardRevealedWithItsNewMarkAndTheSummary) {
  EnterMenu(5);
  MainSettings::Instance->chests[0].cardTypeCount = 2;
  MainSettings::Instance->newCardDropChance = 1;
  Press("TrophyRoad");  // the chest opens over the road, as a claim opens it
  TheMenu().OpenChest(ChestType::Bronze);
  StepSeconds(0.5);
  Photograph("chest");
  EXPECT_TRUE(Shows(960 - 150, 540 + 120, BRONZE_LID)) << "the bronze chest's lid";

  Press("ChestPopup");
  StepSeconds(1);
  Press("CardsPopup");
  Press("CardsPopup");  // the second and last card is the new one
  ASSERT_TRUE(Opening()._newNotify->activeSelf());
  Photograph("chest_card");
  EXPECT_GT(PixelsLike(960 - 85, 560 + 200 + 40 - 34, 170, 68, NEW_RED), 100) << "the NEW tag above the card";
  EXPECT_GT(PixelsLike(960 - 300, 560 - 300, 600, 600, GOLD), 100) << "the burst behind the card";
  EXPECT_FALSE(Shows(960, 560, GOLD)) << "the card covers the burst's middle";

  Press("CardsPopup");
  Photograph("chest_summary");
  // The gold, then the cards in the order they were shown, centred: the new one, shown last, stands last.
  const float step = 260, gold = 960 - step;
  EXPECT_TRUE(Shows(gold, 580, GOLD)) << "the gold coin";
  EXPECT_EQ(PixelsLike(gold + step - 60, 757 - 20, 120, 40, NEW_RED), 0) << "no tag over the first card shown";
  EXPECT_GT(PixelsLike(gold + 2 * step - 60, 757 - 20, 120, 40, NEW_RED), 50) << "the NEW tag over the new card";
  // The summary's title stands alone: nothing of the trophy road's title beneath shows through, left of "You got"
  // where the road's title begins (300 points of the canvas looked at).
  EXPECT_EQ(PixelsLike(730, 850, 45, 60, Palette::NIGHT, 1), 300) << "the road's title shows through the backdrop";
  EXPECT_TRUE(Shows(960 - 150, 210, CLAIM_GREEN)) << "the Collect button";
}

TEST_F(MenuScreenshotTest, TheShopRefusingAChestShowsItsGemSection) {
  User user;
  user.gem = 5;
  EnterMenu(5, user);
  Press("Shop");
  Menu::Shop_PopupUI::Instance->BuyChestForGems(3);  // 80 gems: refused
  Photograph("shop_gems");
  // The tabs stand in a column left of the strip, the Gems tab third from the top.
  const auto tab = [](float i) { return Engine::Vector2{960 - 440 - 80, 540 - 110 + (1.5f - i) * 130 + 40}; };
  EXPECT_TRUE(Shows(tab(2).x, tab(2).y, GOLD)) << "the Gems tab is lit";
  EXPECT_FALSE(Shows(tab(0).x, tab(0).y, GOLD)) << "the Chests tab is not";
  // The four gem packs: each tile has its gem and a green price button.
  for (const float x : {960 + 110 - 197.0f, 960 + 110 + 197.0f}) {
    for (const float y : {540.0f - 110 + 152, 540.0f - 110 - 152}) {
      EXPECT_GT(PixelsLike(x - 50, y + 30, 100, 90, MenuColors::GEM), 100) << x << ", " << y;
      EXPECT_GT(PixelsLike(x - 100, y - 126, 200, 40, CLAIM_GREEN), 50) << x << ", " << y;
    }
  }
}

TEST_F(MenuScreenshotTest, TheTrophyRoadTellsOpenLockedAndClaimedStagesApart) {
  User user;
  user.rating = 150;
  user.prizes = {true, false, false};
  EnterMenu(5, user, [](MainSettings& tables) {
    tables.prizes = {{ChestType::Gold, 100}, {ChestType::Bronze, 150}, {ChestType::Silver, 200}};
  });
  Press("TrophyRoad");
  Photograph("trophy_road");
  // One prize lies below the rating: the content stands at 480 - 602, the stages 120 units into it.
  const float claimed = 480 - 602 + 120 + 301, open = claimed + 602, locked = open + 602;
  const float panel = 430, bar = 125;
  EXPECT_GT(PixelsLike(claimed - 60, panel - 20, 120, 120, TICK_GREEN), 100) << "the claimed stage's tick";
  EXPECT_GT(PixelsLike(open - 120, 250, 240, 40, CLAIM_GREEN), 100) << "the open stage's Claim button";
  EXPECT_GT(PixelsLike(locked - 50, 400, 100, 80, LOCK_GREY), 100) << "the locked stage's lock";
  EXPECT_LT(PixelsLike(claimed - 120, 250, 240, 40, CLAIM_GREEN), 50) << "no Claim button on the claimed stage";
  EXPECT_TRUE(Shows(claimed + 150, bar, GOLD)) << "the claimed stage's full bar";
  EXPECT_TRUE(Shows(open, bar, GOLD)) << "the open stage's full bar";
  EXPECT_FALSE(Shows(locked, bar, GOLD)) << "the locked stage's empty bar";
}

// After the tutorial battles: the trophy road and nothing else, a pointer on the claim, no way out in the bar.
TEST_F(MenuScreenshotTest, TheFirstStartShowsTheRoadWithAPointerAtTheClaimAndNoWayOut) {
  EnterMenu(2);
  StepSeconds(0.45);  // the pointer at the top of its swing
  Photograph("first_start");
  // The first stage stands 480 units into the road, its Claim at the bottom of its panel (which starts at 210), the
  // pointer's middle 96 + 55 units above that and 18 more at the top of its swing.
  const float stage = 480 + 120 + 301, pointer = 210 + 96 + 55 + 18;
  EXPECT_GT(PixelsLike(stage - 120, 250, 240, 40, CLAIM_GREEN), 100) << "the Claim button";
  EXPECT_GT(PixelsLike(stage + 150 - 20, pointer - 20, 40, 40, GOLD), 60) << "the pointer above it";
  EXPECT_EQ(PixelsLike(1920 - 130, 1080 - 110, 110, 100, MenuColors::CLOSE), 0) << "no close button";
  EXPECT_EQ(PixelsLike(20, 1080 - 110, 200, 100, Color::white(), 60), 0) << "no back button";

  Press("Prize");
  StepSeconds(1);
  Photograph("first_chest");
  EXPECT_TRUE(Shows(960 - 150, 540 + 120, {0.5f, 0.3f, 0.72f, 1})) << "the Ostrem chest's lid";
}

TEST_F(MenuScreenshotTest, ALockedCardShowsThePadlockAndItsRatingAndAShortUpgradeWhatItLacks) {
  User user;
  user.cards[0] = {1, 5};  // 15 copies short of an upgrade
  EnterMenu(5, user);
  Press("Collection");
  Photograph("collection");
  ASSERT_FALSE(Menu::Heroes_PopupUI::Instance->_upgradeButton->interactable);
  EXPECT_GT(PixelsLike(1290, 160, 580, 36, MenuColors::WARNING), 30)
      << "\"15 more copies needed\" under the info panel";

  // The grid's tiles: card 5 (opens at 200 trophies) first, card 9 (in the open arena) fifth.
  const auto band = [this](float column) {
    return PixelsLike(40 + column * 172 + 12, 360, 40, 34, MenuColors::TROPHY);
  };
  EXPECT_GT(band(0), 15) << "the trophy beside the rating on the locked card";
  EXPECT_EQ(band(4), 0) << "no trophy on a card the chests can give now";
  const Color padlock = Engine::Shade(Palette::METAL, 0.85f);
  EXPECT_GT(PixelsLike(40 + 80 - 30, 498 - 40, 60, 60, padlock), 40) << "the padlock on the locked card";
  EXPECT_EQ(PixelsLike(40 + 4 * 172 + 80 - 30, 498 - 40, 60, 60, padlock), 0) << "none on the other";
}

}  // namespace
}  // namespace Valdrenn::Testing
