#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/store/LocalStore.h"
#include "tests/support/TempDataFolder.h"

namespace Engine {
namespace {

class LocalStoreTest : public ::testing::Test {
 protected:
  Testing::TempDataFolder folder;
  void SetUp() override { LocalStore::Reload(); }
  void TearDown() override { LocalStore::Reload(); }

  std::vector<std::filesystem::path> SetAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().filename().string().starts_with("store.json.damaged-")) found.push_back(entry.path());
    }
    return found;
  }
  void WriteStoreFile(const std::string& text) const { std::ofstream(folder.path() / "store.json") << text; }
};

TEST_F(LocalStoreTest, ValuesSurviveANewProcessWithTheirTypes) {
  LocalStore::SetInt("TutorialStage", 3);
  LocalStore::SetFloat("Volume", 0.25f);
  LocalStore::SetString("UserId", "AbCdEf123456");
  LocalStore::SetInt("Gone", 1);
  LocalStore::DeleteKey("Gone");
  LocalStore::Reload();
  EXPECT_EQ(LocalStore::GetInt("TutorialStage"), 3);
  EXPECT_EQ(LocalStore::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(LocalStore::GetString("UserId"), "AbCdEf123456");
  EXPECT_FALSE(LocalStore::HasKey("Gone"));
  EXPECT_EQ(LocalStore::GetInt("UserId", -1), -1) << "a text is not an integer";
  EXPECT_EQ(LocalStore::GetInt("Missing", 7), 7);
  LocalStore::DeleteAll();
  LocalStore::Reload();
  EXPECT_TRUE(LocalStore::Entries().empty());
}

TEST_F(LocalStoreTest, ADamagedFileIsSetAsideWithItsBytesAndReported) {
  const std::string cases[] = {"{not json", R"([1,2])", R"({"IsSoundOn":{"int":1},"Odd":{"date":"x"}})"};
  for (const std::string& damaged : cases) {
    for (const auto& old : SetAside()) std::filesystem::remove(old);
    WriteStoreFile(damaged);
    LocalStore::Reload();
    LogCapture capture;
    EXPECT_FALSE(LocalStore::HasKey("IsSoundOn")) << damaged;
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u) << damaged;
    std::stringstream kept;
    kept << std::ifstream(aside[0]).rdbuf();
    EXPECT_EQ(kept.str(), damaged);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, Log::Level::Error);
    EXPECT_NE(capture.lines()[0].text.find(aside[0].string()), std::string::npos);
  }
  LocalStore::SetInt("IsSoundOn", 0);
  LocalStore::Reload();
  EXPECT_EQ(LocalStore::GetInt("IsSoundOn", 1), 0) << "the store goes on working after setting a file aside";
}

}  // namespace
}  // namespace Engine
