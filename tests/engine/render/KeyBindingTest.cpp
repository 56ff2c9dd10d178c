#include <gtest/gtest.h>

#include "engine/render/KeyBinding.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiScene.h"

namespace Engine {
namespace {

// Three bound buttons side by side; a dimmer that catches the pointer may be laid over the middle one, as a
// popup or a tutorial prompt covers what the player may not press.
struct KeyScene : Testing::UiScene {
  KeyScene() {
    open.gameObject().AddComponent<KeyBinding>("1");
    covered.gameObject().AddComponent<KeyBinding>("2");
    lower.gameObject().AddComponent<KeyBinding>("Escape");
    Place("dimmer", root, {400, 0, 400, 400}).gameObject().AddComponent<Image>();
  }
  int openClicks = 0, coveredClicks = 0, lowerClicks = 0;
  Button& open = MakeButton("open", root, {0, 0, 200, 100}, &openClicks);
  Button& covered = MakeButton("covered", root, {500, 0, 200, 100}, &coveredClicks);
  Button& lower = MakeButton("lower", root, {500, 200, 200, 100}, &lowerClicks);
};

TEST(KeyBindingTest, AKeyPressesOnlyAButtonATapCouldReach) {
  KeyScene scene;
  struct Case {
    const char* key;
    bool pressed;
    int open, covered, lower;
  };
  const Case cases[] = {
      {"1", true, 1, 0, 0},
      {"2", false, 0, 0, 0},       // under the dimmer
      {"Escape", false, 0, 0, 0},  // under the dimmer, though it is the only one bound
      {"3", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    scene.openClicks = scene.coveredClicks = scene.lowerClicks = 0;
    EXPECT_EQ(KeyBinding::Press(c.key), c.pressed) << c.key;
    EXPECT_EQ(scene.openClicks, c.open) << c.key;
    EXPECT_EQ(scene.coveredClicks, c.covered) << c.key;
    EXPECT_EQ(scene.lowerClicks, c.lower) << c.key;
  }
}

}  // namespace
}  // namespace Engine
