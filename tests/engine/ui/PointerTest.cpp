/*
 * Checks how a pointer position becomes a UI action. RaycastUi finds the topmost element that
 * catches the pointer; UiPointer uses a press, moves and a release to click buttons, drag scroll
 * areas and sliders or focus an input field, and a wheel turn to scroll. A press decides which
 * element the whole gesture belongs to, so tests send down, move and up in order and end one
 * gesture before the next. Points are canvas units, which equal pixels at 1920x1080.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRaycast.h"
#include "tests/engine/ui/UiScene.h"

namespace Engine {
namespace {

// Two canvases: a full-screen "backdrop" button below, and above it a panel holding the overlapping buttons
// "lower" (0..400) and, later in order, "upper" (200..600), both 100 high at y 0.
struct ButtonScene : Testing::UiScene {
  // Runs after the members below are built. Stretching the panel only now is fine, since the
  // buttons in it are placed from its bottom-left corner and move with it.
  ButtonScene() {
    top.sortingOrder = 1;
    panel.Stretch();
  }
  // Members are initialised in the order written: top must come before panel, and panel before its
  // buttons. Moving lower below upper would also swap which of them covers the other.
  int backdropClicks = 0, lowerClicks = 0, upperClicks = 0;
  Button& backdrop = MakeButton("backdrop", root, {0, 0, 1920, 1080}, &backdropClicks);
  Canvas& top = CreateCanvas("top canvas");
  RectTransform& panel = CreateUiObject("panel", *top.GetComponent<RectTransform>());
  Button& lower = MakeButton("lower", panel, {0, 0, 400, 100}, &lowerClicks);
  Button& upper = MakeButton("upper", panel, {200, 0, 400, 100}, &upperClicks);
};

// A hit can have a target without a button, such as a plain image: the pointer is caught but
// nothing can be clicked.
std::string NameOf(const UiHit& hit) { return hit.button ? hit.button->name() : hit.target ? "swallowed" : "none"; }

class PointerTest : public Testing::SceneTest<ButtonScene> {
 protected:
  // A 1000x200 window at (100, 300) onto a 3000x400 strip that may only be moved sideways.
  ScrollRect& SidewaysStrip() {
    // The window spans x 100 to 1100 and y 300 to 500. The strip can travel 3000 - 1000 = 2000
    // sideways; it is also 200 taller than the window, so a vertical scroll that should not happen
    // would show.
    RectTransform& window = Place("window", panel, {100, 300, 1000, 200});
    ScrollRect& scroll = window.gameObject().AddComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.content = Place("strip", window, {0, 0, 3000, 400});
    return scroll;
  }

  UiPointer pointer;
};

TEST(UiRaycastTest, TheTopmostElementThatCatchesThePointerDecides) {
  struct Case {
    const char* what;
    std::function<void(ButtonScene&)> change;
    Vector2 point;
    std::string hit;
  };
  // Most cases probe (300, 50), where lower (0..400) and upper (200..600) overlap above the
  // backdrop, so a change to one of them shows in the name hit. At x 600 upper has already ended,
  // because a right edge is not part of its rectangle.
  const Case cases[] = {
      {"outside the panel's buttons", nullptr, {1000, 500}, "backdrop"},
      {"only under the lower", nullptr, {100, 50}, "lower"},
      {"the later sibling is on top", nullptr, {300, 50}, "upper"},
      {"the top and right edges belong to the neighbour", nullptr, {600, 50}, "backdrop"},
      {"the higher canvas is on top", [](ButtonScene& s) { s.top.sortingOrder = -1; }, {300, 50}, "backdrop"},
      {"an inactive button is not there",
       [](ButtonScene& s) { s.upper.gameObject().SetActive(false); },
       {300, 50},
       "lower"},
      {"a disabled button and image are not there",
       [](ButtonScene& s) {
         // Both go, because an enabled image catches the pointer even without a working button and
         // would swallow the press instead of letting lower have it.
         s.upper.SetEnabled(false);
         s.upper.GetComponent<Image>()->SetEnabled(false);
       },
       {300, 50},
       "lower"},
      {"a non-interactable button still covers",
       [](ButtonScene& s) { s.upper.interactable = false; },
       {300, 50},
       "upper"},
      {"a group letting the pointer through",
       [](ButtonScene& s) { s.upper.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; },
       {300, 50},
       "lower"},
      {"a group locking the panel still covers",
       [](ButtonScene& s) { s.panel.gameObject().AddComponent<CanvasGroup>().interactable = false; },
       {300, 50},
       "upper"},
      {"a label on top lets the pointer through",
       [](ButtonScene& s) {
         s.Place("label", s.panel, {0, 0, 1000, 1000}).gameObject().AddComponent<Text>();
       },
       {300, 50},
       "upper"},
      {"a plain image on top swallows it",
       [](ButtonScene& s) {
         s.Place("cover", s.panel, {0, 0, 1000, 1000}).gameObject().AddComponent<Image>();
       },
       {300, 50},
       "swallowed"},
      {"no UI there", [](ButtonScene& s) { s.root.gameObject().SetActive(false); }, {1000, 500}, "none"},
  };
  for (const Case& c : cases) {
    // A scene for each case, since the changes are not undone.
    ButtonScene scene;
    if (c.change) c.change(scene);
    EXPECT_EQ(NameOf(RaycastUi(c.point)), c.hit) << c.what;
    UiPointer pointer;
    // A swallowed touch counts as taken as well; only a point over no UI at all is left for
    // others.
    EXPECT_EQ(pointer.PointerDown(c.point), c.hit != "none") << c.what << ": whether the UI takes the touch";
  }
}

TEST_F(PointerTest, AButtonClicksOnlyWhenReleasedOverTheButtonThePressBeganOn) {
  struct Case {
    const char* what;
    std::vector<Vector2> path;  // down, moves..., up
    int upperClicks, lowerClicks;
  };
  // In "slide off and back" the pointer leaves over the backdrop and returns for the release at
  // (510, 40), so only the start and the end of the path matter to the click.
  const Case cases[] = {
      {"tap", {{500, 50}, {500, 50}}, 1, 0},
      {"wobble within", {{500, 50}, {520, 80}, {480, 60}}, 1, 0},
      {"slide off", {{500, 50}, {900, 50}}, 0, 0},
      {"slide off and back", {{500, 50}, {900, 500}, {510, 40}}, 1, 0},
      {"press on one, release on the other", {{100, 50}, {500, 50}}, 0, 0},
      {"press off, release on", {{1000, 500}, {500, 50}}, 0, 0},
  };
  for (const Case& c : cases) {
    upperClicks = lowerClicks = backdropClicks = 0;
    EXPECT_TRUE(pointer.PointerDown(c.path.front())) << c.what;
    // Sends just the points between the first and the last; a path of two points has no moves.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) pointer.PointerMove(c.path[i]);
    pointer.PointerUp(c.path.back());
    EXPECT_EQ(upperClicks, c.upperClicks) << c.what;
    EXPECT_EQ(lowerClicks, c.lowerClicks) << c.what;
    EXPECT_EQ(backdropClicks, 0) << c.what;
  }

  pointer.PointerDown({500, 50});
  EXPECT_EQ(upper.state(), ButtonState::Pressed);
  pointer.PointerMove({900, 50});
  EXPECT_EQ(upper.state(), ButtonState::Normal) << "the pressed look goes while the pointer is off";
  pointer.PointerMove({500, 50});
  EXPECT_EQ(upper.state(), ButtonState::Pressed);
  // A cancel ends the press like a release without a click. The last case above left upperClicks
  // at 0, so the check below counts this press alone.
  pointer.PointerCancel();
  EXPECT_EQ(upper.state(), ButtonState::Normal);
  EXPECT_EQ(upperClicks, 0) << "a cancelled press clicks nothing";

  upper.interactable = false;
  pointer.PointerDown({500, 50});
  pointer.PointerUp({500, 50});
  // The sum also covers the backdrop, so the press must not fall through to what lies below.
  EXPECT_EQ(upperClicks + backdropClicks, 0) << "a press on a non-interactable button is swallowed";
}

TEST_F(PointerTest, ADragInAScrollAreaScrollsItWithinItsEndsAndClicksNothing) {
  ScrollRect& scroll = SidewaysStrip();
  RectTransform& strip = *scroll.content;
  int stripClicks = 0;
  MakeButton("offer", strip, {0, 0, 300, 200}, &stripClicks);
  // Starts at 100 + 1000 = 1100, exactly where the window ends, so it cannot be hit until the
  // strip has moved.
  MakeButton("hidden", strip, {1000, 0, 300, 200});

  EXPECT_EQ(NameOf(RaycastUi({1200, 400})), "backdrop") << "the window clips what lies outside it";
  pointer.PointerDown({200, 400});
  pointer.PointerMove({195, 400});  // within the drag threshold: still a press
  pointer.PointerMove({100, 350});
  pointer.PointerUp({-200, 350});
  EXPECT_EQ(stripClicks, 0);
  // From x 200 to -200 is 400 to the left, the first 5 within the threshold included; the 50
  // downwards are ignored. 400 of the 2000 available gives the 0.2 below, and "hidden" now spans
  // 700 to 1000.
  EXPECT_FLOAT_EQ(strip.CanvasRect().xMin(), 100 - 400) << "the strip moved with the finger, sideways only";
  EXPECT_FLOAT_EQ(strip.CanvasRect().yMin(), 300);
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().x, 0.2f);
  EXPECT_EQ(NameOf(RaycastUi({800, 400})), "hidden") << "scrolled into view";

  pointer.PointerDown({500, 400});
  // No move comes in between, so the release itself applies the last position. 5500 to the left is
  // cut to the remaining 1600, which puts the strip's right edge on the window's.
  pointer.PointerUp({-5000, 400});
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().x, 1) << "stops at the strip's right end";
  EXPECT_FLOAT_EQ(strip.CanvasRect().xMax(), 1100);
  pointer.PointerDown({500, 400});
  pointer.PointerUp({9000, 400});
  EXPECT_FLOAT_EQ(strip.CanvasRect().xMin(), 100) << "and at its left end";

  // Switching off vertical holds back only the pointer: half of the 200 spare height moves the
  // strip's bottom from 300 to 200.
  scroll.SetNormalizedPosition({0.5f, 0.5f});
  EXPECT_FLOAT_EQ(strip.CanvasRect().xMin(), 100 - 1000);
  EXPECT_FLOAT_EQ(strip.CanvasRect().yMin(), 200) << "code places it in either direction";
}

TEST_F(PointerTest, AMouseWheelScrollsTheAreaUnderThePointerWithinItsEnds) {
  // The sideways strip, and a 500x500 list beside it that scrolls up and down.
  RectTransform& stripContent = *SidewaysStrip().content;
  RectTransform& box = Place("box", panel, {1200, 300, 500, 500});
  ScrollRect& list = box.gameObject().AddComponent<ScrollRect>();
  list.horizontal = false;
  list.content = Place("list", box, {0, 0, 500, 2000});  // its bottom in view

  struct Case {
    const char* what;
    Vector2 at, steps;
    float stripLeft, listBottom;
  };
  // One wheel step moves 120 units. The cases build on each other, so each expected position
  // starts from the one before: -1 step gives 100 - 120, then 2 sideways steps take off another
  // 240. An upward wheel turn over the strip goes back to its start, as the area has no vertical
  // way to go.
  const Case cases[] = {
      {"down over the strip moves on to the right", {500, 400}, {0, -1}, 100 - 120, 300},
      {"sideways too", {500, 400}, {2, 0}, 100 - 120 - 240, 300},
      {"never before its start", {500, 400}, {0, 30}, 100, 300},
      {"nor past its end", {500, 400}, {60, 0}, 1100 - 3000, 300},
      {"up over the list moves towards its top", {1400, 500}, {0, 1}, 1100 - 3000, 300 - 120},
      {"outside both nothing moves", {1000, 900}, {0, 5}, 1100 - 3000, 300 - 120},
  };
  for (const Case& c : cases) {
    // Only the last point lies above 850, outside both areas; there the wheel is not taken,
    // although the backdrop button is under it.
    EXPECT_EQ(pointer.Wheel(c.at, c.steps), c.at.y < 850) << c.what;
    EXPECT_FLOAT_EQ(stripContent.CanvasRect().xMin(), c.stripLeft) << c.what;
    EXPECT_FLOAT_EQ(list.content->CanvasRect().yMin(), c.listBottom) << c.what;
  }
}

TEST_F(PointerTest, PressingAnInputFieldFocusesItAndPressingElsewhereEndsTheEdit) {
  InputField& field = Place("field", panel, {0, 500, 400, 60}).gameObject().AddComponent<InputField>();
  std::vector<std::string> ends;
  field.onEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); }, Engine::Unowned);
  EXPECT_TRUE(pointer.PointerDown({10, 510}));
  pointer.PointerUp({10, 510});
  // The focus outlasts the release. The test stops here without it, because the typed text would
  // have no edit to end.
  ASSERT_TRUE(field.isFocused());
  field.AppendText("Mira");
  // This lands on the backdrop, outside the field. The press alone ends the edit, with no release
  // needed, and the listener hears the finished text once.
  pointer.PointerDown({1000, 1000});
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Mira"}));
}

TEST(SliderDragTest, ADraggableSliderFollowsThePointerAlongItWithinItsEndsAndAFixedOneDoesNot) {
  Testing::UiScene scene;
  RectTransform& bar = Testing::UiScene::Place("bar", scene.root, {100, 100, 400, 40});
  bar.gameObject().AddComponent<Image>();
  Slider& slider = bar.gameObject().AddComponent<Slider>();
  std::vector<float> changes;
  slider.onValueChanged.AddListener([&changes](float value) { changes.push_back(value); }, Engine::Unowned);
  UiPointer pointer;

  // The bar spans x 100 to 500, so a press at 200 would mean (200 - 100) / 400 = 0.25 if the
  // slider were draggable.
  pointer.PointerDown({200, 120});
  EXPECT_FLOAT_EQ(slider.value(), 0) << "a slider is fixed unless draggable";
  pointer.PointerUp({200, 120});

  slider.draggable = true;
  pointer.PointerDown({200, 120});
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  pointer.PointerMove({400, 300});  // off the bar: it still follows along its length
  EXPECT_FLOAT_EQ(slider.value(), 0.75f);
  pointer.PointerMove({900, 120});
  EXPECT_FLOAT_EQ(slider.value(), 1);
  // The release still moves the slider: 50 lies left of the bar, so the value stops at 0. Only
  // then does the pointer let go.
  pointer.PointerUp({50, 120});
  EXPECT_FLOAT_EQ(slider.value(), 0);
  pointer.PointerMove({300, 120});
  EXPECT_FLOAT_EQ(slider.value(), 0) << "released";
  // Four changes in all: the press on the fixed slider and the move after the release raised none.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1, 0}));
}

}  // namespace
}  // namespace Engine
