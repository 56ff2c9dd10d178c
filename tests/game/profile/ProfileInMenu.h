#pragma once
#include <gtest/gtest.h>

#include "game/core/MainSettings.h"
#include "tests/game/profile/ProfileTesting.h"

namespace Valdrenn::Testing {

// A returning player past the tutorial, started up into the menu: the game tables and the profile are in place
// and profile changes reach the database.
class ProfileInMenu : public GameTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer(2);
    Boot();
    ASSERT_EQ(ActiveScene(), SceneLoader::MENU_SCENE);
  }

  User& Profile() { return *Manager().userData; }
  MainSettings& Tables() { return *MainSettings::Instance; }
};

}  // namespace Valdrenn::Testing
