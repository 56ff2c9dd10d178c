#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/sdl/PngFile.h"
#include "tests/frontend/ProgramRun.h"

namespace Frontend {
namespace {

// A colour as the picture holds it, 0 to 255 a channel.
struct Rgb {
  int r, g, b;
  static Rgb Of(float r, float g, float b) { return {int(r * 255 + 0.5f), int(g * 255 + 0.5f), int(b * 255 + 0.5f)}; }
};

// The picture of the 1920x1080 canvas at 1280x720: canvas points (origin bottom-left) to pixels.
struct Screen {
  RgbaImage image;
  static constexpr float SCALE = 1280.0f / 1920.0f;

  Rgb At(float x, float y) const {
    const int px = int(x * SCALE), py = int((1080 - y) * SCALE);
    const std::size_t i = (std::size_t(py) * std::size_t(image.width) + std::size_t(px)) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
  }
  static bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  // Pixels of the canvas rectangle (left, bottom, width, height) within `tolerance` of the colour; `near` false
  // counts those that are not.
  int Count(float left, float bottom, float width, float height, Rgb colour, bool near = true, int tolerance = 24) const {
    int count = 0;
    for (float y = bottom; y < bottom + height; y += 1 / SCALE) {
      for (float x = left; x < left + width; x += 1 / SCALE) count += Near(At(x, y), colour, tolerance) == near;
    }
    return count;
  }
};

// A fighter and its frame: the drawn colours the menu's screens are checked for.
const Rgb BRONZE_RIM = Rgb::Of(0.75f, 0.46f, 0.24f);
const Rgb PICTURE_PANEL = Rgb::Of(0.16f, 0.19f, 0.27f);
const Rgb BATTLE_ORANGE = Rgb::Of(0.9f, 0.52f, 0.12f);
const Rgb SWITCH_ON = Rgb::Of(0.35f, 0.85f, 0.4f);
const Rgb HINT_RED = Rgb::Of(1, 0.45f, 0.4f);
const Rgb WHITE{255, 255, 255};

// The program with a returning player: a first start makes the profile, then the tutorial stage and any cards are
// set with the maintenance tool, as an operator would.
class MenuScreens : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCommand(Game("--headless --seed 3 --frames 30")).status, 0);
  }
  void Admin(const std::string& command) const {
    ASSERT_EQ(RunCommand(VALDRENN_ADMIN_PROGRAM " --data-dir " + folder.path().string() + " " + command + " >/dev/null")
                  .status,
              0)
        << command;
  }
  void SetStage(int stage) const { Admin("store set TutorialStage " + std::to_string(stage)); }
  std::string UserId() const {
    const Outcome read = RunCommand(VALDRENN_ADMIN_PROGRAM " --data-dir " + folder.path().string() + " store get UserId");
    const std::size_t value = read.output.find("\"value\":\"");
    return value == std::string::npos ? "" : read.output.substr(value + 9, 12);
  }
  // The screen after `script` has been played, `seconds` after start, in the scene of that status line.
  Screen After(const std::string& name, const std::string& script, int seconds = 3,
               const std::string& scene = "scene 1 \"Menu\"") const {
    const auto scriptFile = folder.path() / (name + ".txt");
    std::ofstream(scriptFile) << script;
    const auto picture = folder.path() / (name + ".png");
    const Outcome run = RunCommand(Game("--headless --seed 3 --input-script " + scriptFile.string() + " --screenshot " +
                                        picture.string() + " --after " + std::to_string(seconds)));
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_TRUE(run.output.starts_with(scene)) << name << ": " << run.output;
    std::optional<RgbaImage> image = ReadPng(picture);
    EXPECT_TRUE(image) << name;
    return {image ? std::move(*image) : RgbaImage{1280, 720, std::vector<std::uint8_t>(1280 * 720 * 4)}};
  }
};

TEST_F(MenuScreens, TheHomeScreenShowsTheDeckWithItsFightersInTheirFrames) {
  SetStage(5);
  const Screen home = After("home", "");
  EXPECT_TRUE(Screen::Near(home.At(760, 100), BATTLE_ORANGE, 8)) << "the battle button";
  for (int tile = 0; tile < 4; ++tile) {
    const float left = 475 + static_cast<float>(tile) * 250.0f;
    EXPECT_TRUE(Screen::Near(home.At(left + 4, 545), BRONZE_RIM, 8)) << "the bronze frame of tile " << tile;
    // The picture: the fighter's own colours over the frame's panel.
    EXPECT_GT(home.Count(left + 40, 490, 140, 170, PICTURE_PANEL, false, 10), 1500) << "no fighter in tile " << tile;
  }
  EXPECT_GT(home.Count(120, 960, 300, 60, WHITE, true, 40), 40) << "the player's name";
}

TEST_F(MenuScreens, TheBattleButtonLeadsToABattleWhoseCardSlotsShowTheDecksFighters) {
  SetStage(5);
  const Screen battle = After("battle", "at 1 press Battle\n", 14, "scene 2 \"Battle\"");
  for (int slot = 0; slot < 4; ++slot) {
    const float left = 549 + static_cast<float>(slot) * 224.0f;
    EXPECT_TRUE(Screen::Near(battle.At(left - 14, 160), BRONZE_RIM, 8)) << "the bronze frame of slot " << slot;
    EXPECT_GT(battle.Count(left + 10, 100, 130, 130, PICTURE_PANEL, false, 10), 1500) << "no fighter in slot " << slot;
  }
}

TEST_F(MenuScreens, TheCollectionShowsTheCardInfoAndTheDeckPlaceChoice) {
  SetStage(5);
  Admin("cloud set users/" + UserId() + "/cards/8 '{\"level\":1,\"cardsCount\":3}'");
  const Screen info = After("collection", "at 1 press Collection\nat 1.5 press Card 9\n");
  // The info panel shows the card's fighter; the grid, card 9 among them, shows owned and greyed cards.
  EXPECT_GT(info.Count(1480, 690, 200, 220, Rgb::Of(0.19f, 0.23f, 0.34f), false, 10), 1500) << "no picture";
  EXPECT_GT(info.Count(1290, 600, 560, 60, Rgb::Of(0.98f, 0.8f, 0.25f), true, 40), 100) << "the card's name";
  // The grid closes up behind the deck's cards: cards 5 to 8 (not owned, greyed), card 9 owned in colour, card 10.
  EXPECT_TRUE(Screen::Near(info.At(730, 500), BRONZE_RIM, 8)) << "card 9, owned: in colour";
  EXPECT_TRUE(Screen::Near(info.At(902, 500), Rgb::Of(0.3f, 0.184f, 0.096f), 8)) << "card 10, not owned: greyed";

  const Screen choice = After("choice", "at 1 press Collection\nat 1.5 press Card 9\nat 2 press Select\n");
  EXPECT_FALSE(Screen::Near(choice.At(730, 500), BRONZE_RIM, 30)) << "the grid gives way to the question";
  EXPECT_GT(choice.Count(300, 460, 700, 100, WHITE, true, 40), 150) << "the question";
  EXPECT_TRUE(Screen::Near(choice.At(44, 780), BRONZE_RIM, 8)) << "the deck tiles wait to be chosen";
}

TEST_F(MenuScreens, RegistrationTakesTypingAndShowsTheHintForAShortName) {
  SetStage(4);
  const Screen typed = After("register", "at 1 type Ana\nat 1.5 key Return\nat 2 key Return\n");
  EXPECT_TRUE(Screen::Near(typed.At(760, 100), Rgb::Of(0.36f, 0.21f, 0.05f), 10)) << "the menu is dimmed";
  EXPECT_GT(typed.Count(640, 545, 300, 70, WHITE, true, 40), 80) << "the typed name";
  EXPECT_GT(typed.Count(560, 450, 800, 50, HINT_RED, true, 40), 80) << "the hint for a wrong length";
}

TEST_F(MenuScreens, TheSettingsShowTheirSwitchesAndVolumes) {
  SetStage(5);
  // The effects volume is tapped at a quarter of its bar, once the loading screen has gone.
  const Screen settings = After("settings", "at 1 press SettingsButton\nat 2.5 tap 1020 360\n");
  for (int row = 0; row < 4; ++row) {
    EXPECT_GT(settings.Count(1170, 780 - static_cast<float>(row) * 90.0f, 200, 72, SWITCH_ON, true, 40), 30) << "switch " << row << " ON";
  }
  const Rgb fill = Rgb::Of(0.45f, 0.7f, 1);
  EXPECT_GT(settings.Count(960, 440, 220, 20, fill, true, 12), 1000) << "the music volume, full";
  EXPECT_TRUE(Screen::Near(settings.At(960, 360), fill, 12)) << "the effects volume up to a quarter";
  EXPECT_TRUE(Screen::Near(settings.At(1020, 380), WHITE, 12)) << "its handle there";
  EXPECT_FALSE(Screen::Near(settings.At(1100, 360), fill, 40)) << "and no further";
  EXPECT_GT(settings.Count(1280, 340, 90, 40, WHITE, true, 40), 40) << "its value";
}

TEST_F(MenuScreens, QuitInTheSettingsEndsTheProgram) {
  SetStage(5);
  const auto script = folder.path() / "quit.txt";
  std::ofstream(script) << "at 1 press SettingsButton\nat 1.5 press Quit\n";
  const Outcome run = RunCommand(Game("--headless --seed 3 --frames 600 --input-script " + script.string()));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.output.starts_with("scene 1 \"Menu\", 91 frames")) << run.output;
}

}  // namespace
}  // namespace Frontend
