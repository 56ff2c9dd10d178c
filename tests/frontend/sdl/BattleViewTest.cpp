#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycast.h"
#include "frontend/sdl/FrameDrawer.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/PngFile.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/sdl/TextCache.h"
#include "game/hud/BattlePause.h"
#include "game/hud/LaneStrip.h"
#include "game/profile/SaveSystem.h"
#include "game/scenes/CardPictures.h"
#include "game/units/fighters/FighterSide.h"
#include "game/units/fighters/SideMark.h"
#include "tests/frontend/sdl/OffscreenScene.h"
#include "tests/game/battle/BattleTesting.h"

namespace Frontend {
namespace {

using Valdrenn::Gameplay::Towers::Army;
using Valdrenn::Gameplay::Units::Unit;
using Valdrenn::Gameplay::Units::SideMark::BOT_COLOR;
using Valdrenn::Gameplay::Units::SideMark::PLAYER_COLOR;

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr float CANVAS_SCALE = WIDTH / 1920.0f;  // the HUD is laid out on a 1920x1080 canvas

struct Rgb {
  float r, g, b;
  float grey() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// The window size is set before the battle is built, so its camera fits the view to it.
struct WindowSize {
  WindowSize() { Engine::Screen::SetSize(WIDTH, HEIGHT); }
  ~WindowSize() { Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT); }
};

// A battle against the bot drawn by the front end at 1280x720, as the window would show it. With
// VALDRENN_SCREENSHOT_DIR set, the pictures are also kept there to be looked at.
class BattleViewTest : public ::testing::Test {
 protected:
  explicit BattleViewTest(int stage = Valdrenn::Testing::BattleRun::NORMAL_BATTLE)
      : run(stage, Valdrenn::Testing::BattleRun::Player(1, 1000)) {
    Valdrenn::Scenes::RegisterCardPictures(*Valdrenn::MainSettings::Instance);  // the card slots' fighters
  }

  void Draw(const std::string& name) {
    FrameDrawer(target.renderer(), text).Draw(Engine::BuildRenderList(Engine::World::Current()));
    text.EndFrame();
    if (const char* folder = std::getenv("VALDRENN_SCREENSHOT_DIR")) {
      EXPECT_FALSE(WritePng(std::filesystem::path(folder) / (name + ".png"), target.Picture()));
    }
  }
  // The pixel `inset` pixels inside the left edge of a control, halfway up, counted from the top-left corner.
  Rgb InsideLeftEdge(const Engine::GameObject& control, float inset = 6) const {
    const Engine::Rect box = control.GetComponent<Engine::RectTransform>()->ScreenRect();
    return PixelAt(box.x + inset, static_cast<float>(HEIGHT) - box.center().y);
  }
  Rgb PixelAt(float x, float y) const {
    const Uint32 pixel = target.Pixel(static_cast<int>(x), static_cast<int>(y));
    const auto channel = [pixel](int shift) { return static_cast<float>(pixel >> shift & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8)};
  }
  // The middle of a tower's health bar on the HUD, a quarter of the way in from the plate's outer edge.
  Rgb TowerBarPixel(bool isEnemy) const {
    const float x = (24 + 140 + 60) * CANVAS_SCALE;
    return PixelAt(isEnemy ? WIDTH - x : x, (120 + 26) * CANVAS_SCALE);
  }
  // A crowd: both sides hire a dozen fighters and march on each other until they meet.
  void Crowd() {
    for (Army* army : {static_cast<Army*>(&run.Army()), static_cast<Army*>(&run.Bot())}) {
      army->AddMana(2000);
      for (int i = 0; i < 12; ++i) army->AddToSpawnQueue(i % static_cast<int>(army->myCards.size()));
    }
    run.Bot().StopDecisions();
    run.Army().ActivateAttackMode();
    run.Bot().ActivateAttackMode();
    run.StepSeconds(16);
  }

  WindowSize window;
  Valdrenn::Testing::BattleRun run;
  SdlSession session{0};
  OffscreenTarget target{WIDTH, HEIGHT};
  TextCache text{target.renderer()};
};

// A first battle of the tutorial, drawn at 1280x720 like a normal one.
class TutorialViewTest : public BattleViewTest {
 protected:
  TutorialViewTest() : BattleViewTest(static_cast<int>(Valdrenn::SaveSystem::TutorialStage::AttackTutorial)) {}
};

bool Bluish(Rgb c) { return c.b > c.r + 0.2f; }
bool Reddish(Rgb c) { return c.r > c.b + 0.2f; }

TEST_F(BattleViewTest, ACrowdedBattleShowsBothTowersHealthWhereTheArmiesStandAndSideMarksApartInGreyscale) {
  Crowd();
  run.Bot().tower->TakeDamage(700);
  Draw("crowded-battle");

  const Valdrenn::Levels::LevelUI& hud = run.Hud();
  EXPECT_EQ(hud._towerHealthTexts[0]->text, std::to_string(run.Army().tower->CurrentHealth()));
  EXPECT_EQ(hud._towerHealthTexts[1]->text, std::to_string(run.Bot().tower->CurrentHealth()));
  EXPECT_TRUE(Bluish(TowerBarPixel(false))) << "the player's tower bar is drawn";
  EXPECT_TRUE(Reddish(TowerBarPixel(true))) << "the bot's tower bar is drawn";

  const auto& strip = *Engine::World::Current().FindObjectOfType<Valdrenn::Levels::LaneStrip>();
  EXPECT_EQ(strip.ShownDots(0).size(),
            static_cast<std::size_t>(Valdrenn::Testing::BattleRun::UnitsInField(run.Army())));
  EXPECT_EQ(strip.ShownDots(1).size(), static_cast<std::size_t>(Valdrenn::Testing::BattleRun::UnitsInField(run.Bot())));
  // Both armies' sizes beside the strip's ends.
  EXPECT_EQ(strip._fighterCounts[0]->text, std::to_string(strip.ShownDots(0).size()));
  EXPECT_EQ(strip._fighterCounts[1]->text, std::to_string(strip.ShownDots(1).size()));

  // The marks of the fighters in view that nothing covers are drawn in their side's colour, and the two colours
  // are far apart in greyscale.
  const Engine::Camera& camera = *Engine::Camera::main();
  int seen[2] = {0, 0};
  float grey[2] = {0, 0};
  for (const Army* army : {static_cast<const Army*>(&run.Army()), static_cast<const Army*>(&run.Bot())}) {
    const int side = army == &run.Army() ? 0 : 1;
    const Rgb wanted =
        side == 0 ? Rgb{PLAYER_COLOR.r, PLAYER_COLOR.g, PLAYER_COLOR.b} : Rgb{BOT_COLOR.r, BOT_COLOR.g, BOT_COLOR.b};
    for (const auto& place : army->Units) {
      for (const Unit* unit : place) {
        const auto& looks = *unit->GetComponent<Valdrenn::Gameplay::Units::FighterSide>();
        if (!unit->IsAlive() || !looks.mark->gameObject().activeInHierarchy()) continue;
        const Engine::Vector3 at = camera.WorldToScreenPoint(looks.mark->transform().position());
        if (at.x < 0 || at.x >= WIDTH || at.y < 0 || at.y >= HEIGHT) continue;
        const Rgb shown = PixelAt(at.x, HEIGHT - 1 - at.y);
        if (std::abs(shown.r - wanted.r) + std::abs(shown.g - wanted.g) + std::abs(shown.b - wanted.b) > 0.06f)
          continue;
        ++seen[side];
        grey[side] += shown.grey();
      }
    }
  }
  ASSERT_GE(seen[0], 3) << "player's marks in view";
  ASSERT_GE(seen[1], 3) << "bot's marks in view";
  EXPECT_GE(std::abs(grey[0] / static_cast<float>(seen[0]) - grey[1] / static_cast<float>(seen[1])), 0.25f);
}

TEST_F(BattleViewTest, ThePausePanelStandsOverTheBattleWithBothTowersHealthStillShown) {
  Crowd();
  auto& pause = *Engine::World::Current().FindObjectOfType<Valdrenn::Levels::BattlePause>();
  pause.Pause();
  run.Step(30);  // the panel's fade, in real time
  Draw("pause-panel");

  const Rgb box = PixelAt(WIDTH / 2.0f, HEIGHT / 2.0f - 300 * CANVAS_SCALE);  // the panel's box, above its buttons
  EXPECT_NEAR(box.r, 0.14f, 0.06f);
  EXPECT_NEAR(box.b, 0.22f, 0.06f);
  // Dimmed behind the panel, the tower bars keep their sides' hues.
  EXPECT_TRUE(Bluish(TowerBarPixel(false)));
  EXPECT_TRUE(Reddish(TowerBarPixel(true)));
  // A card slot's cancel button, outside the panel's box, lies under its dimmer: darkened and out of reach.
  const Engine::GameObject& cancel = *run.Hud()._heroCardUIs[3]->cancelButton;
  ASSERT_TRUE(cancel.activeInHierarchy()) << "the last slot's card is queued";
  EXPECT_NEAR(InsideLeftEdge(cancel).r, 0.86f * 0.45f, 0.06f) << "its red, dimmed";
  EXPECT_NE(Engine::RaycastUi(cancel.GetComponent<Engine::RectTransform>()->ScreenRect().center()).target, &cancel);
}

// The pixels of the label's box that show its colour: its letters, drawn.
int LetterPixels(const Engine::Text& label, const OffscreenTarget& target) {
  const Engine::Rect box = label.GetComponent<Engine::RectTransform>()->ScreenRect();
  int letters = 0;
  for (int y = static_cast<int>(HEIGHT - box.yMax()); y < static_cast<int>(HEIGHT - box.y); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x)
      letters += Frontend::Testing::PixelShows(target.Pixel(x, y), label.color, 40);
  }
  return letters;
}

// A battle left to itself: the army attacks, and the camera shows the bot's tower as it falls without a touch of
// the player's; then the victory panel gives the gold, the experience, the trophies won and the new rating.
TEST_F(BattleViewTest, TheBotsTowerFallsInViewWithoutATouchAndTheVictoryPanelShowsTheTrophiesAndTheNewRating) {
  run.Bot().StopDecisions();
  run.Army().AddMana(2000);
  for (int i = 0; i < 10; ++i) run.Army().AddToSpawnQueue(i % 4);
  run.Army().ActivateAttackMode();
  const float tower = run.Match().ArenaLength();
  const Engine::Camera& camera = *Engine::Camera::main();
  const auto towerInView = [&] {
    const float left = camera.ScreenToWorldPoint({0, 0, 0}).x;
    return tower > left + 1 && tower < camera.ScreenToWorldPoint({static_cast<float>(WIDTH), 0, 0}).x - 1;
  };
  int framesInView = 0;  // before the fall, in a row
  while (run.BattleTime() < 170 && Engine::Time::timeScale() > 0) {
    run.Step();
    framesInView = towerInView() ? framesInView + 1 : 0;
  }
  ASSERT_FALSE(run.Bot().tower->IsAlive()) << "the army took the tower";
  EXPECT_GT(framesInView, 60) << "the tower was in view for the last second of its fall at least";
  Draw("battle-end");
  const Engine::Vector3 band = camera.WorldToScreenPoint({tower, 1.2f, 0});  // the bot's colour across its tower
  EXPECT_TRUE(Reddish(PixelAt(band.x, HEIGHT - band.y))) << "the fallen tower, drawn";

  run.Step(30);  // the panel fades in, in real time
  Draw("victory-panel");
  const Valdrenn::Levels::LevelUI& hud = run.Hud();
  EXPECT_EQ(hud._rewardRatingText->text, "+10");
  EXPECT_EQ(hud._completeNewRatingText->text, "1010");
  for (const Engine::Text* figure : {hud._rewardGoldText.Get(), hud._rewardExperienceText.Get(),
                                     hud._rewardRatingText.Get(), hud._completeNewRatingText.Get()}) {
    EXPECT_GT(LetterPixels(*figure, target), 100) << figure->text << " drawn";
  }
}

TEST_F(BattleViewTest, TheDefeatPanelShowsTheTrophiesLostWithTheirSignAndTheRatingLeft) {
  run.Army().tower->TakeDamage(run.Army().tower->CurrentHealth());
  run.Step(30);
  Draw("defeat-panel");
  const Valdrenn::Levels::LevelUI& hud = run.Hud();
  EXPECT_EQ(hud._loseRatingText->text, "-10");
  EXPECT_EQ(hud._loseNewRatingText->text, "990");
  for (const Engine::Text* figure : {hud._loseRatingText.Get(), hud._loseNewRatingText.Get()})
    EXPECT_GT(LetterPixels(*figure, target), 100) << figure->text << " drawn";
}

// A prompt of the tutorial darkens the whole screen but the button it asks for.
TEST_F(TutorialViewTest, APromptsDimmerLeavesOnlyItsButtonLit) {
  while (Engine::Time::timeScale() > 0) run.Step();  // the first prompt, on the first card
  Draw("tutorial-prompt");
  const Rgb card = InsideLeftEdge(run.Match()._buttons[0]->gameObject(), 3);  // on its frame's rim
  const Rgb attack = InsideLeftEdge(run.Match()._buttons[6]->gameObject());
  const Engine::Color bronze = Valdrenn::Scenes::RarityColor(Valdrenn::Card::Rarity::Bronze);
  const Rgb lit{bronze.r, bronze.g, bronze.b};
  EXPECT_NEAR(card.grey(), lit.grey(), 0.05f) << "the card slot, lit";
  EXPECT_NEAR(attack.grey(), 0.4f, 0.05f) << "the Attack button, dimmed";
  EXPECT_LT(PixelAt(WIDTH / 2.0f, HEIGHT * 0.2f).grey(), 0.5f) << "the sky, dimmed";
}

}  // namespace
}  // namespace Frontend
