#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/PngFile.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/TextCache.h"
#include "tests/game/app/ShellRun.h"

namespace Frontend {
namespace {

// The real start-up scene drawn by the front end at the screen's size, as the window would show it. With
// VALDRENN_SCREENSHOT_DIR set, the pictures are also kept there to be looked at.
class LoadingScreenView : public ::testing::Test, public Valdrenn::Testing::ShellRun {
 protected:
  void Draw(const std::string& name) {
    FrameDrawer(target.renderer(), text).Draw(Engine::BuildRenderList(Engine::World::Current()));
    text.EndFrame();
    if (const char* folder = std::getenv("VALDRENN_SCREENSHOT_DIR")) {
      EXPECT_FALSE(WritePng(std::filesystem::path(folder) / (name + ".png"), target.Picture()));
    }
  }
  // Pixels in the middle of the game's name on the loading screen that differ from the first one there: its
  // letters, where they are drawn (the sky behind them and the empty scenes are plain; the towers' flags stand
  // beyond the middle).
  int NameLetters() {
    const Engine::Transform& words = Loader()._loadingWords->transform();
    const Engine::Rect box = words.Find("GameName")->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    const auto top = static_cast<int>(static_cast<float>(Engine::Screen::height()) - box.yMax());
    const auto left = static_cast<int>(box.x + box.width / 4), right = static_cast<int>(box.xMax() - box.width / 4);
    const Uint32 plain = target.Pixel(left, top);
    int letters = 0;
    for (int y = top; y < top + static_cast<int>(box.height); ++y) {
      for (int x = left; x < right; ++x) {
        for (int shift : {24, 16, 8}) {
          const int difference =
              static_cast<int>(target.Pixel(x, y) >> shift & 0xFF) - static_cast<int>(plain >> shift & 0xFF);
          if (std::abs(difference) > 8) {
            ++letters;
            break;
          }
        }
      }
    }
    return letters;
  }

  SdlSession session{0};
  OffscreenTarget target{Engine::Screen::width(), Engine::Screen::height()};
  TextCache text{target.renderer()};
};

TEST_F(LoadingScreenView, ItsWordsShowOnlyOnceTheScreenCoversTheSceneItHides) {
  Valdrenn::User adFree;
  adFree.isRemoveAd = true;
  StoreReturningPlayer(FINISH, adFree);
  Start();
  Loader().LoadLevelScene();  // from the menu to a battle, behind a matchmaking pause of 2 s or more
  const Engine::CanvasGroup& group = *Loader()._loadingScreen->GetComponent<Engine::CanvasGroup>();
  int fadeFrames = 0;
  for (StepFrames(1); group.alpha() < 1; StepFrames(1)) {
    ASSERT_LT(++fadeFrames, 60) << "the screen never covered the scene";
    Draw("loading-fade-in-" + std::to_string(fadeFrames));
    EXPECT_EQ(NameLetters(), 0) << "at alpha " << group.alpha();
  }
  EXPECT_GT(fadeFrames, 5);
  StepFrames(1);
  Draw("loading-covered");
  EXPECT_GT(NameLetters(), 1000) << "the game's name, once the screen covers the scene";
}

}  // namespace
}  // namespace Frontend
