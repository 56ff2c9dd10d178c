/*
 * Checks where UI rectangles end up, in canvas space and on screen. Anchors, pivot, size and scale
 * place a child in its parent; the canvas then scales to the screen, or hangs in the world and
 * goes through the camera; a grid places its children itself on a frame step. The expected numbers
 * have their origin at the bottom left with y upwards. Rectangles are asked for right after a
 * change, without a step, except for the grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GridLayout.h"

#include "engine/input/Camera.h"
#include "tests/engine/ui/UiScene.h"

namespace Engine {
namespace {

using Testing::ExpectRect;

class LayoutTest : public Testing::SceneTest<> {};

TEST_F(LayoutTest, AnchorsPivotSizeAndScalePlaceAChildInItsParent) {
  // Centre x is 960 + 100 = 1060 and the left edge 1060 - 400 = 660; the bottom edge is 540 - 200
  // = 340. The cases below are measured from this rectangle.
  RectTransform& panel = CreateUiObject("panel", root);  // 800x400, centred, 100 to the right
  panel.sizeDelta = {800, 400};
  panel.anchoredPosition = {100, 0};
  ExpectRect(panel.CanvasRect(), {660, 340, 800, 400}, "panel");

  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 scale;
    Rect expected;  // canvas space
  };
  // The anchors pick a part of the panel, sizeDelta is added to that part's size, and the pivot is
  // the point that is placed and scaled about. For the top-left corner the pivot lands at (660 +
  // 10, 740 - 10), and 50 of height below it gives y 680. Stretched with -20 the size is 800 - 20
  // by 400 - 20. Scaling x by -1 flips the child to the left of its pivot at 1060, so it starts at
  // 960 and its width stays positive.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {100, 50}, {1, 1}, {1010, 515, 100, 50}},
      {"stretched inset 10", {0, 0}, {1, 1}, {.5f, .5f}, {}, {-20, -20}, {1, 1}, {670, 350, 780, 380}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {1, 1}, {670, 680, 100, 50}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 30}, {1, 1}, {660, 345, 800, 30}},
      {"right edge, pivot right", {1, .5f}, {1, .5f}, {1, .5f}, {-5, 0}, {50, 50}, {1, 1}, {1405, 515, 50, 50}},
      {"half the width", {.25f, 0}, {.75f, 1}, {0, 0}, {}, {}, {1, 1}, {860, 340, 400, 400}},
      {"scaled about its pivot", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {}, {100, 50}, {2, 1}, {1060, 515, 200, 50}},
      {"mirrored about its pivot", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {}, {100, 50}, {-1, 1}, {960, 515, 100, 50}},
  };
  for (const Case& c : cases) {
    RectTransform& rect = CreateUiObject(c.name, panel);
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    rect.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    ExpectRect(rect.CanvasRect(), c.expected, c.name);
    ExpectRect(rect.ScreenRect(), c.expected, c.name);  // the canvas scale is 1 at 1920x1080
  }
  // A grandchild follows its parent's scale.
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  // The panel, halved about its centre (1060, 540), now starts at (860, 440). The holder is
  // stretched over it, so inner's offset of 10 and size of 20 shrink to 5 and 10.
  RectTransform& inner = Place("inner", CreateUiObject("holder", panel), {10, 10, 20, 20});
  inner.parentRect()->Stretch();
  ExpectRect(inner.CanvasRect(), {860 + 5, 440 + 5, 10, 10}, "grandchild of a half-size panel");
}

TEST_F(LayoutTest, TheCanvasScalesSoTheReferenceAreaFitsAndEdgesFollowTheScreen) {
  // As large as the reference area and centred, so its screen rectangle shows whether that area
  // still fits and stays in the middle.
  RectTransform& centre = CreateUiObject("centre", root);
  centre.sizeDelta = {1920, 1080};
  RectTransform& corner = CreateUiObject("top-right", root);
  // Anchors and pivot share the top-right corner, so the rectangle must touch the screen's corner
  // at any size.
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
  corner.sizeDelta = {200, 100};

  struct Case {
    int width, height;
    float scale;
    Vector2 canvasSize;
  };
  // The scale is the smaller of width / 1920 and height / 1080. For 1440x1080 that is min(0.75, 1)
  // = 0.75, and the canvas becomes 1440 / 0.75 = 1920 by 1080 / 0.75 = 1440.
  const Case cases[] = {
      {1920, 1080, 1, {1920, 1080}},
      {1280, 720, 2.0f / 3, {1920, 1080}},
      {2560, 1080, 1, {2560, 1080}},      // wider: the canvas grows sideways
      {1440, 1080, 0.75f, {1920, 1440}},  // narrower: the canvas grows upwards
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Screen::SetSize(c.width, c.height));
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << label;
    EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 1e-2f) << label;
    EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 1e-2f) << label;
    const Rect reference = centre.ScreenRect();
    EXPECT_NEAR(reference.center().x, w / 2, 1e-2f) << label;
    EXPECT_NEAR(reference.center().y, h / 2, 1e-2f) << label;
    EXPECT_LE(reference.width, w + 1e-2f) << label << ": the reference area fits";
    EXPECT_LE(reference.height, h + 1e-2f) << label;
    ExpectRect(corner.ScreenRect(), {w - 200 * c.scale, h - 100 * c.scale, 200 * c.scale, 100 * c.scale}, label);
  }
}

TEST_F(LayoutTest, AWorldSpaceCanvasHangsUnderItsObjectInWorldUnits) {
  Camera& camera = runtime.world().CreateGameObject("camera").AddComponent<Camera>();
  // The orthographic size is half the visible height, so 10 units fill 1080 pixels.
  camera.orthographicSize = 5;  // 108 pixels per world unit at 1080 pixels high
  GameObject& fighter = runtime.world().CreateGameObject("fighter");
  fighter.transform().SetPosition({2, 1, 0});
  Canvas& bar = CreateCanvas("health bar", RenderMode::WorldSpace, &fighter.transform());
  bar.transform().SetLocalPosition({0, 0.5f, 0});
  RectTransform& barRect = *bar.GetComponent<RectTransform>();
  barRect.sizeDelta = {2, 0.5f};
  RectTransform& fill = CreateUiObject("fill", barRect);
  // Stretch first, then narrow: the fill covers the whole bar and afterwards ends at a quarter of
  // its width, as a bar at 25% would. Stretching last would set the right anchor back.
  fill.Stretch();
  fill.anchorMax.x = 0.25f;

  ExpectRect(fill.CanvasRect(), {-1, -0.25f, 0.5f, 0.5f}, "canvas space is world units around the object");
  // The bar's centre is at (2, 1 + 0.5) in the world and the bar is 2 wide, so the fill runs from
  // x 1 to 1.5 and from y 1.25 to 1.75. The world's origin is at the screen's middle, (960, 540).
  ExpectRect(fill.ScreenRect(), {960 + 108 * 1, 540 + 108 * 1.25f, 108 * 0.5f, 108 * 0.5f}, "on screen");
  fighter.transform().SetPosition({-2, 1, 0});
  ExpectRect(fill.ScreenRect(), {960 - 108 * 3, 540 + 108 * 1.25f, 108 * 0.5f, 108 * 0.5f}, "follows its fighter");
  // The negative scale flips the fill to the bar's right end: from -3..-2.5 it goes to -1.5..-1,
  // around the fighter at x -2.
  fighter.transform().SetLocalScale({-1, 1, 1});
  ExpectRect(fill.ScreenRect(), {960 - 108 * 1.5f, 540 + 108 * 1.25f, 108 * 0.5f, 108 * 0.5f}, "mirrored");
  camera.SetEnabled(false);
  // The camera projects a world-space canvas, so disabling it leaves an empty rectangle rather
  // than the last one.
  EXPECT_EQ(fill.ScreenRect(), Rect{}) << "no camera, nowhere on screen";
  EXPECT_EQ(Canvas::DrawOrder().front(), &bar) << "world-space canvases are drawn below screen canvases";
}

TEST_F(LayoutTest, AGridLaysOutTheShownChildrenInRowsAndTheOthersCloseUpBehindAHiddenOne) {
  RectTransform& grid = Place("grid", root, {100, 100, 600, 400});
  auto& layout = grid.gameObject().AddComponent<GridLayout>();
  layout.cellSize = {100, 50};
  layout.spacing = {10, 20};
  layout.columns = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&CreateUiObject("cell " + std::to_string(i), grid));
  cells[1]->gameObject().SetActive(false);
  // Rows are 50 + 20 = 70 apart and columns 100 + 10 = 110, so the first row starts at y 500 - 50
  // = 450 and the second at 380.
  runtime.Step();  // the grid arranges after the updates
  // From the grid's top-left corner (100, 500): cells 0, 2, 3 in the first row, 4 in the second.
  ExpectRect(cells[0]->CanvasRect(), {100, 450, 100, 50}, "cell 0");
  ExpectRect(cells[2]->CanvasRect(), {210, 450, 100, 50}, "cell 2");
  ExpectRect(cells[3]->CanvasRect(), {320, 450, 100, 50}, "cell 3");
  ExpectRect(cells[4]->CanvasRect(), {100, 380, 100, 50}, "cell 4");
  // Cell 1 takes the second slot again because slots follow the order of the children, not the
  // order in which they were shown; cell 3 moves on to the second row.
  cells[1]->gameObject().SetActive(true);
  runtime.Step();
  ExpectRect(cells[1]->CanvasRect(), {210, 450, 100, 50}, "cell 1 back in its place");
  ExpectRect(cells[3]->CanvasRect(), {100, 380, 100, 50}, "cell 3");
}

TEST(CanvasListTest, RuntimesThatNeverDrawLeaveNoCanvasesBehind) {
  std::size_t afterFirst = 0;
  for (int run = 0; run < 5; ++run) {
    Runtime runtime;
    for (int i = 0; i < 10; ++i) CreateCanvas("canvas " + std::to_string(i));
    // The limit is what the list holds after the first round's 10 canvases. The list outlives each
    // Runtime, so entries that stayed behind would push the next round 10 above it.
    if (run == 0) afterFirst = Canvas::trackedCount();
    EXPECT_LE(Canvas::trackedCount(), afterFirst) << "run " << run;
  }
}

}  // namespace
}  // namespace Engine
