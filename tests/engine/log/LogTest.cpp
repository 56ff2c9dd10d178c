/*
 * Checks where log lines end up: in the log file of the data folder, or in the innermost living
 * LogCapture, which takes them until its scope ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "tests/support/TempDataFolder.h"

namespace Engine {
namespace {

TEST(LogTest, LinesGoToTheLogFileOfTheDataFolderUnlessCaptured) {
  Testing::TempDataFolder folder;
  Log::Info("User signed in successfully");
  Log::Error("AUTH FAILED");
  {
    LogCapture capture;
    Log::Info("TASK COMPLETE");
    EXPECT_EQ(capture.lines(), (std::vector<Log::Line>{{Log::Level::Info, "TASK COMPLETE"}}));
  }
  std::stringstream text;
  // The captured line must be missing from the file. An Info line is written bare, while an Error
  // line gets a prefix.
  text << std::ifstream(folder.path() / "valdrenn.log").rdbuf();
  EXPECT_EQ(text.str(), "User signed in successfully\nerror: AUTH FAILED\n");
}

TEST(LogTest, CapturesNestAndTheInnermostTakesTheLines) {
  LogCapture outer;
  Log::Info("before");
  {
    LogCapture inner;
    Log::Info("inside");
    EXPECT_EQ(inner.texts(), (std::vector<std::string>{"inside"}));
  }
  Log::Info("after");
  EXPECT_EQ(outer.texts(), (std::vector<std::string>{"before", "after"}));
}

}  // namespace
}  // namespace Engine
