/*
 * Runs the built game as a separate process and judges it by what it leaves behind: exit status,
 * standard output, log, saved data and screenshots. Each test composes a shell command, mostly
 * through the fixture's Game(), and RunCommand() waits for it to end before anything is checked.
 * The fixture's folder holds the game's data, and tests that need several first starts make a
 * fresh folder for each. The last test opens a real window, so it needs xvfb-run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/DataFolderLock.h"
#include "frontend/sdl/PngFile.h"
#include "services/cloud/Cloud.h"
#include "tests/frontend/ProgramRun.h"

namespace Frontend {
namespace {

TEST_F(ProgramTest, AHeadlessRunNeedsNoDisplayNorSoundAndEndsWithTheStatusLine) {
  // A headless run advances the clock by a fixed 1/60 s a frame, so the line can be compared
  // exactly: 30 frames make 0.50 s.
  const Outcome run = RunCommand(Game("--headless --demo --seed 7 --frames 30"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "scene 0 \"demo\", 30 frames, game time 0.50 s, time scale 1\n");
}

TEST_F(ProgramTest, AHeadlessGameRunsOnTheCloudWithItsInjectedFaults) {
  struct Case {
    const char* options;
    int status;
    std::string start, end;  // of the output
  };
  const Case cases[] = {
      // A first start lands in the attack tutorial, whose first lesson stops time until the card is pressed.
      {"", 0, "scene 2 \"Battle\", 300 frames, ", "time scale 0\n"},
      {"--cloud-faults=signin=fault:no_network", 0, "scene 0 \"StartUp\", 300 frames, ", "time scale 0\n"},
      {"--cloud-faults=signin=sometimes", 2, "", ""},
  };
  for (const Case& c : cases) {
    // Game() already names the fixture's folder; the --data-dir added after it is the one that
    // counts. Sharing one folder would let a case start from the profile an earlier one saved.
    Engine::Testing::TempDataFolder fresh;  // a player's first start
    const Outcome run =
        RunCommand(Game("--headless --seed 7 --frames 300 --data-dir " + fresh.path().string() + " " + c.options));
    EXPECT_EQ(run.status, c.status) << c.options;
    // Only the two ends of the status line are compared; the game time between them is left open.
    EXPECT_TRUE(run.output.starts_with(c.start) && run.output.ends_with(c.end)) << c.options << ": " << run.output;
  }
}

// The game prints only what the player asked for (here the status line); its log lines go to the log file.
TEST_F(ProgramTest, TheGamePrintsNothingItWasNotAskedForAndLogsToItsFile) {
  // Standard error is merged into the captured output, so a log line on either stream would raise
  // the count of lines above one.
  const Outcome run = RunCommand(Game("--headless --seed 7 --frames 120 2>&1"));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.output.starts_with("scene ") && std::count(run.output.begin(), run.output.end(), '\n') == 1)
      << run.output;
  std::ifstream log(folder.path() / "valdrenn.log");
  const std::string logged((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(logged.find("TASK COMPLETE"), std::string::npos) << logged;
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderSaysSoAndTouchesNothing) {
  std::string error;
  // Held by the test's own process while the game runs below, so the game meets a folder already
  // taken.
  const std::optional<Engine::DataFolderLock> first = Engine::DataFolderLock::Take(error);  // the first copy
  ASSERT_TRUE(first) << error;
  const Outcome second = RunCommand(Game("--headless --seed 7 --frames 30 2>&1"));
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.output.find("is in use by another copy of the game"), std::string::npos) << second.output;
  for (const char* file : {"store.json", "cloud.sqlite"}) EXPECT_FALSE(std::filesystem::exists(folder.path() / file));
}

TEST_F(ProgramTest, TwoGamesStartedTogetherOnAFreshFolderMakeOneProfile) {
  // Which copy gets ahead depends on timing, so the race is run three times, each on an empty
  // folder.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Engine::Testing::TempDataFolder fresh;
    const std::string game = Game("--headless --frames 120 --data-dir " + fresh.path().string() + " 2>/dev/null");
    // The shell's `wait` keeps the command from returning until both copies have ended, so the
    // database is read only after them. The status is not checked, since it tells nothing about
    // either copy.
    RunCommand("(" + game + " & " + game + " & wait)");
    Services::Cloud cloud(fresh.path() / Services::Cloud::FILE_NAME);
    Services::Pending<Services::DataSnapshot> users = cloud.database().Root().Child("users").Get();
    users.Wait();
    ASSERT_TRUE(users.IsSucceeded());
    EXPECT_EQ(users.Result().Value().size(), 1u) << users.Result().Value().dump();
  }
}

TEST_F(ProgramTest, AHeadlessScreenshotIsDrawnOffscreen) {
  const auto picture = folder.path() / "headless.png";
  // The length is given in seconds here: 1 s at 60 frames a second gives the 60 frames of the
  // status line.
  const Outcome run = RunCommand(Game("--headless --demo --screenshot " + picture.string() + " --after 1"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "scene 0 \"demo\", 60 frames, game time 1.00 s, time scale 1\n");
  const auto image = ReadPng(picture);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
}

TEST_F(ProgramTest, ABadCommandLineStopsBeforeAnythingRuns) {
  const Outcome run = RunCommand(Game("--headless --frames 0"));
  // Status 2 stands for a command line that cannot be used, as with the malformed fault above; a
  // folder in use gives 1.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "");
}

// Colours used by more than a few pixels: a blank or one-colour picture has one.
std::size_t ColoursIn(const RgbaImage& image) {
  std::map<std::uint32_t, int> counts;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    // Packs red, green and blue into one key and ignores alpha: 255, 128, 0 becomes 0xFF8000.
    ++counts[static_cast<std::uint32_t>(image.pixels[i]) << 16 | static_cast<std::uint32_t>(image.pixels[i + 1]) << 8 |
             image.pixels[i + 2]];
  }
  // A colour needs at least 51 pixels to count, so a few stray edge shades cannot make a blank
  // picture pass.
  return static_cast<std::size_t>(std::count_if(counts.begin(), counts.end(), [](auto& c) { return c.second > 50; }));
}

TEST_F(ProgramTest, UnderAVirtualDisplayTheWindowIsPhotographed) {
  if (RunCommand("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // The command is written out below because Game() unsets DISPLAY and selects SDL's `none` video
  // driver, with which no window could open.
  const auto picture = folder.path() / "out.png";
  // The virtual display has no sound card: SDL's dummy audio driver stands in. Leaks of the display's own
  // libraries are not ours to find.
  const Outcome run = RunCommand(
      "xvfb-run -a env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " VALDRENN_GAME_PROGRAM " --data-dir " +
      folder.path().string() + " --screenshot " + picture.string() + " --after 2");
  EXPECT_EQ(run.status, 0);
  const auto image = ReadPng(picture);
  ASSERT_TRUE(image) << "no picture at " << picture;
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  EXPECT_GE(ColoursIn(*image), 4u) << "the picture is blank";
}

}  // namespace
}  // namespace Frontend
