/*
 * Writes small RGBA pictures to a temporary folder and checks both outcomes: on success WritePng
 * returns an empty optional and the bytes read back unchanged, on failure it returns a message and
 * the folder stays empty.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/sdl/PngFile.h"
#include "tests/support/TempDataFolder.h"

namespace Frontend {
namespace {

TEST(PngFileTest, APictureReadsBackAsWritten) {
  Engine::Testing::TempDataFolder folder;
  // Two pixels of four bytes; the second has alpha 128, so partial transparency must survive too.
  const RgbaImage image{2, 1, {255, 0, 0, 255, 10, 20, 30, 128}};
  const auto file = folder.path() / "picture.png";
  ASSERT_EQ(WritePng(file, image), std::nullopt);
  const auto read = ReadPng(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 2);
  EXPECT_EQ(read->height, 1);
  EXPECT_EQ(read->pixels, image.pixels);
}

TEST(PngFileTest, AFailedWriteSaysSoAndLeavesNothing) {
  Engine::Testing::TempDataFolder folder;
  const auto missingFolder = folder.path() / "missing" / "picture.png";
  const auto error = WritePng(missingFolder, RgbaImage{1, 1, {1, 2, 3, 4}});
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(missingFolder.string()), std::string::npos) << *error;

  const auto wrongSize = folder.path() / "short.png";
  // A 2x2 picture needs 16 bytes and this one holds 4.
  EXPECT_TRUE(WritePng(wrongSize, RgbaImage{2, 2, {1, 2, 3, 4}})) << "fewer pixels than the size says";
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "no partial file is left";
}

}  // namespace
}  // namespace Frontend
