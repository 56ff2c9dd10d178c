#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Screen.h"
#include "engine/render/RenderList.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/PngFile.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/TextCache.h"
#include "tests/frontend/sdl/OffscreenScene.h"
#include "game/menu/ChestOpeningMotion.h"
#include "game/menu/Shop_PopupUI.h"
#include "game/menu/TrophyRoadUI.h"
#include "game/scenes/MenuWidgets.h"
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
  // The pixel at canvas point (x, y) of the 1920x1080 canvas is within a few steps of `color`.
  ::testing::AssertionResult Shows(float x, float y, Color color) const {
    const int px = static_cast<int>(std::lround(x * WIDTH / 1920)), py = static_cast<int>(std::lround((1080 - y) * HEIGHT / 1080));
    return Frontend::Testing::PixelShows(target.Pixel(px, py), color, 6) << " at canvas (" << x << ", " << y << ")";
  }
  // Pixels of the canvas rectangle whose colour is near `color`.
  int PixelsLike(float left, float bottom, float width, float height, Color color) const {
    int count = 0;
    for (float y = bottom; y < bottom + height; y += 3) {
      for (float x = left; x < left + width; x += 3) count += static_cast<bool>(Shows(x, y, color));
    }
    return count;
  }

  Frontend::SdlSession session{0};
  Frontend::OffscreenTarget target{WIDTH, HEIGHT};
  Frontend::TextCache text{target.renderer()};
};

// A name written other than by registration (very long, with a line break, a tab and a colour tag) is shown within
// the name's place of the top bar: everything else on screen is drawn as for a short name.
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
  const std::vector<std::uint32_t> hostile = picture("<color=#FF0000>" + std::string(10000, 'W') + "\nsecond line\tx");
  EXPECT_EQ(TheMenu()._userName->text, "<color=#FF0\u2026");
  // The name's place: canvas x 130 to 460, y 1080 - 10 - 56 (2/3 of a canvas unit per pixel), with a pixel to spare.
  const int left = 130 * WIDTH / 1920 - 2, right = 460 * WIDTH / 1920 + 2, top = 6, bottom = 50;
  int changed = 0;
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const bool inPlace = x >= left && x <= right && y >= top && y <= bottom;
      changed += !inPlace &&
                 plain[static_cast<std::size_t>(y * WIDTH + x)] != hostile[static_cast<std::size_t>(y * WIDTH + x)];
    }
  }
  EXPECT_EQ(changed, 0);
}

TEST_F(MenuScreenshotTest, AChestOpeningShowsTheChestACardRevealedWithItsNewMarkAndTheSummary) {
  EnterMenu(5);
  MainSettings::Instance->chests[0].cardTypeCount = 2;
  MainSettings::Instance->newCardDropChance = 1;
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
  // The gold, then the summary's tiles from tile 0, which holds the last card shown (the new one), centred.
  const float step = 260, gold = 960 - step;
  EXPECT_TRUE(Shows(gold, 580, GOLD)) << "the gold coin";
  EXPECT_GT(PixelsLike(gold + step - 60, 750 - 20, 120, 40, NEW_RED), 50) << "the NEW tag over tile 0";
  EXPECT_EQ(PixelsLike(gold + 2 * step - 60, 750 - 20, 120, 40, NEW_RED), 0) << "no tag over tile 1";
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

}  // namespace
}  // namespace Valdrenn::Testing
