/*
 * Builds the tutorial's help panels from small JSON files written on the spot and checks both
 * outcomes: a good file gives hidden panels with the right text and pointer, a bad one raises a
 * ContentError that names the place of the mistake. Only the first panel or the number of panels
 * varies between the cases; the rest is valid filler, so an error can have just one cause.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/ui/Text.h"
#include "game/battle/LevelManager.h"
#include "game/content/ContentReader.h"
#include "game/scenes/TutorialHelps.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn::Scenes {
namespace {

// A file of `count` help panels, the first one given as `first`.
std::string HelpsFile(int count, const std::string& first) {
  std::string file = R"({"helps": [)" + first;
  // The loop starts at 1 because the first panel is already in the text, which makes count panels
  // in all.
  for (int i = 1; i < count; ++i) file += R"(, {"text": "Tap", "anchor": "center", "at": [0, 0], "size": [300, 100]})";
  return file + "]}";
}

class TutorialHelpsTest : public Engine::Testing::SceneTest<> {};

TEST_F(TutorialHelpsTest, PanelsAreBuiltHiddenFromTheFileAndABadFileIsRefusedByName) {
  constexpr int COUNT = Levels::LevelManager::HELP_COUNT;
  const struct {
    int count;
    std::string first;
    const char* problem;  // a part of the error's text; empty when the file is good
  } cases[] = {
      {COUNT, R"({"text": "Tap Attack", "anchor": "bottom_right", "at": [-24, 220], "size": [340, 100],
                  "pointer": [-71, 176]})", ""},
      {COUNT - 1, R"({"text": "Tap", "anchor": "center", "at": [0, 0], "size": [300, 100]})", "15 help panels"},
      {COUNT, R"({"text": "Tap", "anchor": "middle", "at": [0, 0], "size": [300, 100]})", "helps[0].anchor"},
      {COUNT, R"({"text": "Tap", "anchor": "center", "at": [0, 0], "size": [300, 100], "pointer": [1]})",
       "helps[0].pointer"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.first);
    Engine::Testing::TempDataFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(folder.path() / "tutorial.json") << HelpsFile(test.count, test.first);
    if (*test.problem) {
      try {
        BuildTutorialHelps(root, folder.path() / "tutorial.json");
        // Reached only if the bad file raised nothing.
        ADD_FAILURE() << "accepted";
      } catch (const Content::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find(test.problem), std::string::npos) << error.what();
      }
      continue;
    }
    const std::vector<Engine::GameObject*> helps = BuildTutorialHelps(root, folder.path() / "tutorial.json");
    ASSERT_EQ(helps.size(), static_cast<std::size_t>(COUNT));
    for (const Engine::GameObject* help : helps) EXPECT_FALSE(help->activeSelf());
    Engine::Transform& first = helps[0]->transform();
    EXPECT_EQ(first.Find("Box")->gameObject().GetComponentInChildren<Engine::Text>(true)->text, "Tap Attack");
    // The pointer is placed from the right edge of a canvas 1920 wide: 71 in from the edge and 56
    // wide puts its left side at 1793.
    EXPECT_EQ(first.Find("Pointer")->gameObject().GetComponent<Engine::RectTransform>()->CanvasRect(),
              (Engine::Rect{1920 - 71 - 56, 176, 56, 44}));
    // The filler panels have no pointer member, so no such child may be built for them.
    EXPECT_EQ(helps[1]->transform().Find("Pointer"), nullptr);
  }
}

}  // namespace
}  // namespace Valdrenn::Scenes
