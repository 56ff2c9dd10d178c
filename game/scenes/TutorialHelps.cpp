/*
 * Turns the tutorial's content file into hidden help panels on the battle canvas. The shorter
 * BuildTutorialHelps only picks the standard file; the other opens it, checks the number of
 * entries and has BuildHelp make one panel from each. The returned pointers follow the order of
 * the list, while the objects themselves hang under the canvas root.
 */
#include "game/scenes/TutorialHelps.h"

#include <string>
#include <string_view>

#include "game/battle/LevelManager.h"
#include "game/content/ContentFolder.h"
#include "game/content/ContentReader.h"
#include "game/look/Palette.h"
#include "game/scenes/UiLayout.h"

namespace Valdrenn::Scenes {

namespace {

using Content::ContentValue;
using Engine::Vector2;

// The points of the screen a panel is placed from, by their names in the content file.
constexpr std::string_view ANCHOR_NAMES[] = {"top_left",    "top",    "top_right",     //
                                             "left",        "center", "right",         //
                                             "bottom_left", "bottom", "bottom_right"};
// Must keep the order of ANCHOR_NAMES, since AsChoice gives an index into the names that is used
// here: "bottom" is 7 in both.
constexpr Vector2 ANCHORS[] = {Anchor::TOP_LEFT,    Anchor::TOP,    Anchor::TOP_RIGHT,  //
                               Anchor::LEFT,        Anchor::CENTER, Anchor::RIGHT,      //
                               Anchor::BOTTOM_LEFT, Anchor::BOTTOM, Anchor::BOTTOM_RIGHT};

constexpr Vector2 POINTER_SIZE{56, 44};
constexpr int TEXT_SIZE = 40;
constexpr int POINTER_TEXT_SIZE = 44;
constexpr float TEXT_MARGIN = 24;

// The count is checked first because both numbers are then indexed without a further test; x comes
// before y.
Vector2 ReadPoint(const ContentValue& value) {
  const std::vector<ContentValue> numbers = value.Elements();
  if (numbers.size() != 2) value.Fail("needs two numbers");
  return {numbers[0].AsFloat(), numbers[1].AsFloat()};
}

Engine::GameObject& BuildHelp(Engine::RectTransform& root, const ContentValue& help, int index) {
  const Vector2 anchor = ANCHORS[help["anchor"].AsChoice(ANCHOR_NAMES)];
  // The panel is a full-screen holder, so the box and its arrow are shown and hidden together.
  Engine::RectTransform& panel = FullScreen(root, "Help " + std::to_string(index));
  const Vector2 size = ReadPoint(help["size"]);
  Engine::RectTransform& box = Place(panel, "Box", anchor, ReadPoint(help["at"]), size);
  Paint(box, Palette::HELP_BOX).raycastTarget = false;
  // The margin is taken off both sides, so a box 600 wide leaves 552 for the text; the height is
  // used in full.
  Write(Place(box, "Text", Anchor::CENTER, {0, 0}, {size.x - 2 * TEXT_MARGIN, size.y}), help["text"].AsText(),
        TEXT_SIZE);
  // The arrow is placed from the screen's anchor, not from the box, so changing "at" leaves it
  // where it was.
  if (help.Has("pointer")) {
    Write(Place(panel, "Pointer", anchor, ReadPoint(help["pointer"]), POINTER_SIZE), "▼", POINTER_TEXT_SIZE,
          Palette::GOLD);
  }
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

}  // namespace

std::vector<Engine::GameObject*> BuildTutorialHelps(Engine::RectTransform& root) {
  return BuildTutorialHelps(root, Content::ContentFolder() / "tutorial.json");
}

std::vector<Engine::GameObject*> BuildTutorialHelps(Engine::RectTransform& root, const std::filesystem::path& file) {
  const ContentValue helps = ContentValue::Open(file)["helps"];
  const std::vector<ContentValue> entries = helps.Elements();
  // Checked before the first panel is made, so a wrong count leaves nothing behind on the canvas.
  if (entries.size() != Levels::LevelManager::HELP_COUNT) {
    helps.Fail("needs " + std::to_string(Levels::LevelManager::HELP_COUNT) + " help panels");
  }
  std::vector<Engine::GameObject*> panels;
  // The size is read before the push, so the panels are named from "Help 0" upwards.
  for (const ContentValue& help : entries) panels.push_back(&BuildHelp(root, help, static_cast<int>(panels.size())));
  return panels;
}

}  // namespace Valdrenn::Scenes
