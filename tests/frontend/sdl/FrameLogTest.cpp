/*
 * Writes a timing log to a real file, reads it back as text and checks its columns against the
 * calls that made it. A frame goes through FrameBegun, GameDone, an optional DrawDone and
 * FrameDone in that order, and comes out as a line below the heading. A second test gives a path
 * that cannot be opened and expects the constructor to throw.
 */
#include "frontend/sdl/FrameLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Frontend {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FrameLogTest, EachFrameIsOneLineOfItsSceneStartAndWork) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "valdrenn-frame-log-test.txt";
  {
    // The inner block destroys the log before its file is read and removed. Frame 2 skips
    // DrawDone.
    FrameLog log(file, FrameLog::Clock::now());
    for (const bool drawn : {true, false}) {
      log.FrameBegun();
      log.GameDone();
      if (drawn) log.DrawDone();
      log.FrameDone(drawn ? 1 : 2, drawn ? 0 : 2, drawn);
    }
  }
  const std::vector<std::string> lines = Lines(file);
  std::filesystem::remove(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "# frame scene start_ms game_ms draw_ms present_ms work_ms");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::istringstream fields(lines[i]);
    int frame = 0, scene = 0;
    double start = -1, game = -1, draw = -1, present = -1, work = -1;
    fields >> frame >> scene >> start >> game >> draw >> present >> work;
    ASSERT_FALSE(fields.fail()) << lines[i];
    EXPECT_EQ(frame, static_cast<int>(i));
    EXPECT_EQ(scene, i == 1 ? 0 : 2);
    EXPECT_GE(start, 0);
    // Four times printed to three decimals can each be off by 0.0005, so the comparison allows 4 x
    // 0.0005 = 0.002.
    EXPECT_GE(work, game + draw + present - 0.002) << "the parts add up to the whole (to the printed digits)";
  }
  EXPECT_NE(lines[2].find(" 0.000 0.000 "), std::string::npos) << "a frame not drawn took no drawing: " << lines[2];
}

TEST(FrameLogTest, AFileThatCannotBeWrittenIsRefusedByName) {
  try {
    FrameLog log("/nonexistent-folder/frames.txt", FrameLog::Clock::now());
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/frames.txt"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace Frontend
