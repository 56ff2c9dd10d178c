/*
 * Checks that DataFolderLock::Take gives a lock for a regular file in the data folder, one holder
 * at a time, and refuses anything else found under the lock's name. Take gets no path: it works on
 * the current data folder, which TempDataFolder sets up for the test. A refusal is an empty
 * optional, with the reason in `error`.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/DataFolderLock.h"
#include "tests/support/TempDataFolder.h"

namespace Engine {
namespace {

// A lock file that is not a plain file of the folder's own is refused, and nothing outside the folder is written.
TEST(DataFolderLockTest, ALinkOrAnythingButARegularFileIsRefusedAndNothingOutsideIsWritten) {
  // `make` puts the odd thing at `lock`; `outside` is a path in another folder that a link can
  // name.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& lock, const std::filesystem::path& outside)> make;
    bool outsideExists;  // the file the link names
  };
  const Case cases[] = {
      {"a link to a file outside",
       [](auto& lock, auto& outside) {
         std::ofstream(outside) << "keep";
         std::filesystem::create_symlink(outside, lock);
       },
       true},
      {"a dangling link", [](auto& lock, auto& outside) { std::filesystem::create_symlink(outside, lock); }, false},
      {"a FIFO", [](auto& lock, auto&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, false},
      {"a folder", [](auto& lock, auto&) { std::filesystem::create_directory(lock); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Testing::TempDataFolder elsewhere;
    Testing::TempDataFolder data;  // made last: the data folder
    const std::filesystem::path lock = data.path() / DataFolderLock::FILE_NAME;
    const std::filesystem::path outside = elsewhere.path() / "target";
    c.make(lock, outside);
    std::string error;
    EXPECT_FALSE(DataFolderLock::Take(error));
    EXPECT_NE(error.find(DataFolderLock::FILE_NAME), std::string::npos) << error;
    // For the dangling link this shows that Take did not create the target through it.
    EXPECT_EQ(std::filesystem::exists(outside), c.outsideExists);
    if (c.outsideExists) {
      std::ifstream in(outside);
      // The old text still being there shows the target was neither emptied nor overwritten.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    }
  }
}

TEST(DataFolderLockTest, ARegularLockIsTakenOnceAtATime) {
  Testing::TempDataFolder data;
  std::string error;
  std::optional<DataFolderLock> first = DataFolderLock::Take(error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(DataFolderLock::Take(error));
  EXPECT_NE(error.find("is in use"), std::string::npos) << error;
  // Destroying the held lock releases it, so the next Take succeeds.
  first.reset();
  EXPECT_TRUE(DataFolderLock::Take(error)) << error;
}

}  // namespace
}  // namespace Engine
