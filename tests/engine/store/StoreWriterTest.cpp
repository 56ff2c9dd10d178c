/*
 * Checks the background writer by itself: writes are handed over per file, and either Flush or the
 * writer's destruction waits until they are done, after which the files are read directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/StoreWriter.h"
#include "tests/support/TempDataFolder.h"

namespace Engine {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

TEST(StoreWriterTest, EachFileEndsWithItsLatestTextEvenWhenTheWriterGoesAtOnce) {
  Testing::TempDataFolder folder;
  const auto a = folder.path() / "a", b = folder.path() / "b";
  {
    StoreWriter writer;
    // Multiples of 3 go to b and the rest to a, so the last text for a is 50 and for b 48. The
    // block's end destroys the writer before the reads.
    for (int i = 1; i <= 50; ++i) writer.Write(i % 3 == 0 ? b : a, std::to_string(i));
  }
  EXPECT_EQ(Read(a), "50");
  EXPECT_EQ(Read(b), "48");
}

TEST(StoreWriterTest, FlushWaitsForTheWritesAndReportsAFailureOnce) {
  Testing::TempDataFolder folder;
  const LogCapture capture;
  StoreWriter writer;
  // The parent folder does not exist, so this write fails; the one queued after it must still
  // succeed.
  writer.Write(folder.path() / "missing" / "file", "lost");
  writer.Write(folder.path() / "file", "kept");
  EXPECT_FALSE(writer.Flush());
  EXPECT_EQ(Read(folder.path() / "file"), "kept") << "written by the time Flush returns";
  ASSERT_EQ(capture.texts().size(), 1u);
  EXPECT_NE(capture.texts()[0].find((folder.path() / "missing" / "file").string()), std::string::npos);
  EXPECT_TRUE(writer.Flush());
}

}  // namespace
}  // namespace Engine
