#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/frontend/ProgramRun.h"
#include "tests/frontend/sound/Levels.h"

namespace Frontend {
namespace {

using Testing::FramesOf;
using Testing::Stereo;

// The game in a window of a virtual display, playing through SDL's disk driver, which writes what it plays to a
// file (16-bit stereo at 44.1 kHz) at the pace of a sound card: a player's first start, the first lesson's card
// pressed, the window away from 6 s to 9 s. What is written never reaches full scale, carries no offset, and is
// silent for the time the window is away, and only then.
TEST_F(ProgramTest, InAWindowTheMixStaysUnderFullScaleAndFallsSilentWhileTheWindowIsAway) {
  if (RunCommand("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const auto played = folder.path() / "played.raw";
  const auto script = folder.path() / "away.script";
  std::ofstream(script) << "at 3 press Card 1\nat 3.5 press Card 1\nat 4.5 press Card 1\n"
                           "at 6 focus off\nat 9 focus on\n";
  const Outcome run =
      RunCommand("xvfb-run -a env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + played.string() +
                 " ASAN_OPTIONS=detect_leaks=0 " VALDRENN_GAME_PROGRAM " --data-dir " + folder.path().string() +
                 " --input-script " + script.string() + " --frames 720 2>/dev/null");
  ASSERT_EQ(run.status, 0);
  std::ifstream in(played, std::ios::binary);
  Stereo heard(std::filesystem::file_size(played) / 2);
  in.read(reinterpret_cast<char*>(heard.data()), static_cast<std::streamsize>(heard.size() * 2));
  ASSERT_GT(Testing::Frames(heard), FramesOf(10));

  EXPECT_LT(Testing::PeakDb(heard), -0.5);
  EXPECT_LT(Testing::OffsetDb(heard), -70);
  EXPECT_GT(Testing::RmsDb(heard, FramesOf(1), FramesOf(5)), -35) << "the music and the hires are heard";
  const Testing::Silence away = Testing::LongestSilence(heard);
  EXPECT_GT(away.frames, FramesOf(2.4)) << "silent while away";
  EXPECT_LT(away.frames, FramesOf(3.5)) << "and only then";
  EXPECT_GT(Testing::RmsDb(heard, away.from + away.frames, away.from + away.frames + FramesOf(1)), -40)
      << "heard again once the window is back";
}

}  // namespace
}  // namespace Frontend
