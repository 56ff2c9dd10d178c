#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ColorMath.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/frontend/sdl/OffscreenScene.h"

namespace Frontend {
namespace {
using Engine::Color;

constexpr Color RED{1, 0, 0}, GREEN{0, 1, 0}, BLUE{0, 0, 1}, WHITE{1, 1, 1};
constexpr Color BACKGROUND = Engine::RenderList::BACKGROUND;

class DrawingTest : public Testing::OffscreenScene {
 protected:
  Engine::ShapeRenderer& MakeShape(Engine::Vector3 position, Engine::ShapePart part) {
    Engine::GameObject& object = runtime.world().CreateGameObject("shape");
    object.transform().SetPosition(position);
    Engine::ShapeRenderer& shapes = object.AddComponent<Engine::ShapeRenderer>();
    shapes.parts.push_back(std::move(part));
    return shapes;
  }
  // A UI object with an image, placed by its rectangle from the bottom-left corner of the canvas (or of `parent`,
  // a full-screen object of it).
  Engine::Image& MakeImage(Engine::Rect area, Color color, std::string sprite = {},
                           Engine::RectTransform* parent = nullptr) {
    Engine::RectTransform& rect = Engine::CreateUiObject("image", parent ? *parent : root);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = area.min();
    rect.sizeDelta = area.size();
    Engine::Image& image = rect.gameObject().AddComponent<Engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
  }
  Engine::Text& MakeLabel(Engine::Rect area, std::string words, Engine::HorizontalAlignment alignment) {
    Engine::Image& holder = MakeImage(area, Color::clear());
    Engine::Text& label = holder.gameObject().AddComponent<Engine::Text>();
    label.text = std::move(words);
    label.fontSize = 60;
    label.alignment = {alignment, Engine::VerticalAlignment::Middle};
    return label;
  }

  Engine::RectTransform& root = *Engine::CreateCanvas("canvas").GetComponent<Engine::RectTransform>();
};

Engine::ShapePart Part(Engine::ShapeKind kind, Engine::Vector2 size, Color color) {
  Engine::ShapePart part;
  part.kind = kind;
  part.size = size;
  part.color = color;
  return part;
}

TEST_F(DrawingTest, ShapesLandWhereTheCameraSeesThemAndLaterSortingOrdersCover) {
  MakeShape({2, 0}, Part(Engine::ShapeKind::Circle, {2, 2}, RED));  // 40 px across, centred at (200, 100)
  Engine::ShapeRenderer& box = MakeShape({-3, 2}, Part(Engine::ShapeKind::RoundedBox, {2, 1}, GREEN));
  Engine::ShapeRenderer& cover = MakeShape({-3, 2}, Part(Engine::ShapeKind::RoundedBox, {1, 1}, BLUE));
  cover.sortingOrder = 1;
  box.sortingOrder = 0;
  Draw();
  struct Probe {
    int x, y;
    Color color;
    const char* what;
  };
  const Probe probes[] = {
      {200, 100, RED, "the circle's centre"},    {200, 83, RED, "inside its top edge"},
      {200, 77, BACKGROUND, "above the circle"}, {223, 100, BACKGROUND, "right of the circle"},
      {85, 60, GREEN, "the box's left end"},     {100, 60, BLUE, "the covering box in front of it"},
      {100, 45, BACKGROUND, "above both boxes"}, {10, 190, BACKGROUND, "an empty corner"},
  };
  for (const Probe& probe : probes) EXPECT_TRUE(Shows(probe.x, probe.y, probe.color)) << probe.what;
}

// Shapes that reach into the view from beyond its edge are drawn; those that cannot reach it build nothing. A
// see-through part blends over what is behind it, an opaque one covers it.
TEST_F(DrawingTest, ShapesReachingInFromOutsideAreDrawnAndSeeThroughOnesBlendOverOpaqueOnes) {
  MakeShape({-8.5f, 0}, Part(Engine::ShapeKind::Circle, {2, 2}, RED));  // centred 10 px left of the screen
  Engine::ShapePart spike = Part(Engine::ShapeKind::Polygon, {}, GREEN);
  spike.offset = {-10, 0};                           // its centre far off screen ...
  spike.points = {{0, 1.5f}, {3, 2.5f}, {0, 3.5f}};  // ... its tip 20 px into the view, at y = 50
  MakeShape({0, 0}, spike);
  MakeShape({4, 0}, Part(Engine::ShapeKind::RoundedBox, {2, 2}, RED));  // x 220 to 260
  Engine::ShapeRenderer& glass = MakeShape({5, 0}, Part(Engine::ShapeKind::RoundedBox, {2, 2}, {0, 0, 1, 0.5f}));
  glass.sortingOrder = 1;  // x 240 to 280, over the box's right half
  Draw();
  EXPECT_TRUE(Shows(5, 100, RED)) << "the circle's right edge";
  EXPECT_TRUE(Shows(15, 50, GREEN)) << "the spike's tip";
  EXPECT_TRUE(Shows(230, 100, RED)) << "the box alone";
  EXPECT_TRUE(Shows(250, 100, {0.5f, 0, 0.5f})) << "the glass over the box";
  const Color glassOverBackground = Engine::Mix(BACKGROUND, BLUE, 0.5f);
  EXPECT_TRUE(Shows(270, 100, glassOverBackground)) << "the glass alone";

  for (Engine::ShapeRenderer* shape : runtime.world().FindObjectsOfType<Engine::ShapeRenderer>()) {
    shape->transform().SetPosition({40, 0, 0});
  }
  runtime.Step();
  for (const Engine::DrawCommand& command : Engine::BuildRenderList(runtime.world()).commands) {
    const auto* mesh = std::get_if<Engine::Mesh>(&command);
    EXPECT_TRUE(!mesh || mesh->vertices.empty()) << "nothing of shapes out of sight";
  }
}

TEST_F(DrawingTest, ANegativeXScaleMirrorsTheObjectAboutItsPosition) {
  Engine::ShapePart nose = Part(Engine::ShapeKind::Polygon, {}, RED);
  nose.points = {{0, -0.5f}, {2, 0}, {0, 0.5f}};  // a wedge pointing to +x from the object's position
  Engine::ShapeRenderer& shape = MakeShape({0, 0}, nose);
  Draw();
  EXPECT_TRUE(Shows(180, 100, RED));
  EXPECT_TRUE(Shows(140, 100, BACKGROUND));
  shape.transform().SetLocalScale({-1, 1, 1});
  Draw();
  EXPECT_TRUE(Shows(140, 100, RED)) << "the wedge points to -x";
  EXPECT_TRUE(Shows(180, 100, BACKGROUND));
}

TEST_F(DrawingTest, ARadialFillShowsItsShareClockwiseFromTheTop) {
  // A circle 200 units across in the middle of a screen of the reference size.
  Resize(1920, 1080);
  Engine::Image& dial = MakeImage({860, 440, 200, 200}, GREEN, "circle");
  dial.type = Engine::ImageType::Filled;
  dial.fillMethod = Engine::FillMethod::Radial360;
  dial.fillOrigin = Engine::FillOrigin::Top;
  struct Case {
    float amount;
    bool topRight, bottomRight, bottomLeft, topLeft;
  };
  const Case cases[] = {
      {0.25f, true, false, false, false}, {0.75f, true, true, true, false}, {0, false, false, false, false}};
  for (const Case& c : cases) {
    dial.SetFillAmount(c.amount);
    Draw();
    auto expect = [&](bool filled) { return filled ? GREEN : BACKGROUND; };
    EXPECT_TRUE(Shows(1000, 500, expect(c.topRight))) << c.amount << " top right";
    EXPECT_TRUE(Shows(1000, 580, expect(c.bottomRight))) << c.amount << " bottom right";
    EXPECT_TRUE(Shows(920, 580, expect(c.bottomLeft))) << c.amount << " bottom left";
    EXPECT_TRUE(Shows(920, 500, expect(c.topLeft))) << c.amount << " top left";
  }
}

TEST_F(DrawingTest, ARoundedImageRoundsItsCornersByAQuarterOfItsShortSideUpToAButtonsCorner) {
  Resize(1920, 1080);
  struct Case {
    Engine::Rect area;
    float corner;  // the corner radius it must have
  };
  const Case cases[] = {{{100, 100, 80, 80}, 20}, {{300, 100, 800, 600}, 32}};  // apart, drawn together
  for (const Case& c : cases) MakeImage(c.area, GREEN, "rounded");
  Draw();
  for (const Case& c : cases) {
    // Along the diagonal from the top-left corner the rounding ends at (1 - 1/sqrt 2) of the radius.
    const float edge = c.corner * (1 - 1 / std::sqrt(2.0f));
    const int left = static_cast<int>(c.area.x), top = 1080 - static_cast<int>(c.area.yMax());
    const int outside = static_cast<int>(edge) - 2, inside = static_cast<int>(edge) + 3;
    EXPECT_TRUE(Shows(left + outside, top + outside, BACKGROUND)) << c.area.width << " cut off at the corner";
    EXPECT_TRUE(Shows(left + inside, top + inside, GREEN)) << c.area.width << " filled past the rounding";
  }
}

TEST_F(DrawingTest, ASpriteOfShapesIsFittedIntoItsImageAndTintedByIt) {
  Resize(1920, 1080);
  // Two units by one: red on the left, blue on the right.
  Engine::ShapePart left = Part(Engine::ShapeKind::RoundedBox, {1, 1}, RED), right = left;
  left.offset = {0.5f, 0.5f};
  right.offset = {1.5f, 0.5f};
  right.color = BLUE;
  EXPECT_FALSE(Engine::SpriteShapes::Register("test/empty", {{left}, {}, true})) << "a sprite needs a box";
  Engine::Image& image = MakeImage({100, 100, 400, 100}, WHITE, "test/flag");
  struct Case {
    bool keepAspect;
    Color tint;
    int redX, blueX;            // canvas x of a pixel of each half
    std::vector<int> emptyXs;  // canvas x where the sprite is not
  };
  const Case cases[] = {
      {true, WHITE, 250, 350, {150, 450}},  // 200 wide in the middle of the 400
      {false, WHITE, 150, 450, {90, 510}},  // stretched over all of it
      {true, {0.5f, 0.5f, 0.5f, 1}, 250, 350, {150}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Engine::SpriteShapes::Register("test/flag", {{left, right}, {0, 0, 2, 1}, c.keepAspect}));
    image.color = c.tint;
    Draw();
    const int y = 1080 - 150;
    EXPECT_TRUE(Shows(c.redX, y, {0.5f + 0.5f * (c.tint.r == 1), 0, 0})) << c.keepAspect;
    EXPECT_TRUE(Shows(c.blueX, y, {0, 0, 0.5f + 0.5f * (c.tint.b == 1)})) << c.keepAspect;
    for (int x : c.emptyXs) EXPECT_TRUE(Shows(x, y, BACKGROUND)) << c.keepAspect << " at " << x;
  }
}

// A canvas group fading its screen shows it as one picture: where its pieces overlap, the one in front hides the
// one behind as it does at full alpha, and only what lies beneath the group shows through.
TEST_F(DrawingTest, AFadingGroupIsDrawnAsOnePictureOverWhatLiesBeneath) {
  MakeImage({0, 0, 1920, 1080}, WHITE);  // beneath the group
  Engine::RectTransform& screen = Engine::CreateUiObject("screen", root);
  screen.Stretch();
  screen.gameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
  MakeImage({200, 200, 800, 600}, RED, {}, &screen);
  MakeImage({600, 200, 800, 600}, BLUE, {}, &screen);  // over the red one's right part
  Draw();
  const int y = 200 - 500 / 6;  // canvas units are 6 to a pixel
  EXPECT_TRUE(Shows(400 / 6, y, {1, 0.5f, 0.5f})) << "the red one alone, half over the white";
  EXPECT_TRUE(Shows(800 / 6, y, {0.5f, 0.5f, 1})) << "the blue one over it, with no red showing through";
  EXPECT_TRUE(Shows(1200 / 6, y, {0.5f, 0.5f, 1})) << "the blue one alone";

  int layers = 0;
  for (const Engine::DrawCommand& command : Engine::BuildRenderList(runtime.world()).commands) {
    if (const auto* layer = std::get_if<Engine::LayerBegin>(&command)) {
      EXPECT_EQ(layer->alpha, 0.5f);
      ++layers;
    }
  }
  EXPECT_EQ(layers, 1) << "one layer for the group";
}

TEST_F(DrawingTest, TheCanvasScalesToTheOutputSize) {
  // 200x100 reference units at (100, 100) from the bottom-left of the 1920x1080 reference canvas.
  MakeImage({100, 100, 200, 100}, RED);
  struct Case {
    int width, height;
    int left, top, right, bottom;  // the image's pixels, top-left origin
  };
  const Case cases[] = {
      {960, 540, 50, 440, 150, 490},    // half the reference size
      {960, 1080, 50, 980, 150, 1030},  // narrower: the width decides (half), the canvas grows upwards
  };
  for (const Case& c : cases) {
    Resize(c.width, c.height);
    Draw();
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_TRUE(Shows(c.left + 2, c.top + 2, RED)) << size << " inside the top-left corner";
    EXPECT_TRUE(Shows(c.right - 3, c.bottom - 3, RED)) << size << " inside the bottom-right corner";
    EXPECT_TRUE(Shows(c.left - 3, c.top + 10, BACKGROUND)) << size << " left of it";
    EXPECT_TRUE(Shows(c.right + 2, c.top + 10, BACKGROUND)) << size << " right of it";
    EXPECT_TRUE(Shows(c.left + 10, c.top - 3, BACKGROUND)) << size << " above it";
  }
}

TEST_F(DrawingTest, AWorldSpaceBarFollowsItsObjectOverTheShapes) {
  // A bar 2 units wide and 0.5 high, 2 units above the middle of a figure as wide at (2, 0): pixels 180..220
  // across, 55..65 down.
  Engine::ShapeRenderer& figure = MakeShape({2, 0}, Part(Engine::ShapeKind::RoundedBox, {2, 6}, GREEN));
  Engine::Canvas& canvas = Engine::CreateCanvas("bar", Engine::RenderMode::WorldSpace, &figure.transform());
  canvas.transform().SetLocalPosition({0, 2, 0});
  canvas.GetComponent<Engine::RectTransform>()->sizeDelta = {2, 0.5f};
  Engine::RectTransform& fillRect = Engine::CreateUiObject("fill", *canvas.GetComponent<Engine::RectTransform>());
  fillRect.Stretch();
  Engine::Image& fill = fillRect.gameObject().AddComponent<Engine::Image>();
  fill.color = RED;
  fill.type = Engine::ImageType::Filled;
  fill.fillMethod = Engine::FillMethod::Horizontal;
  fill.fillOrigin = Engine::FillOrigin::Left;
  fill.SetFillAmount(0.5f);
  Draw();
  EXPECT_TRUE(Shows(185, 60, RED)) << "the filled half, drawn over the figure";
  EXPECT_TRUE(Shows(215, 60, GREEN)) << "the empty half shows the figure";
  EXPECT_TRUE(Shows(185, 50, GREEN)) << "above the bar";
  figure.transform().SetPosition({-2, 0, 0});
  Draw();
  EXPECT_TRUE(Shows(105, 60, RED)) << "the bar moved with its figure";
}

TEST_F(DrawingTest, TextIsDrawnInItsBoxWithItsColoursAndAlignment) {
  Resize(1920, 1080);
  // Two boxes of 800x200 units, one above the other, left and right aligned.
  MakeLabel({0, 600, 800, 200}, "<color=#FF0000>WW</color>WW", Engine::HorizontalAlignment::Left);
  MakeLabel({0, 200, 800, 200}, "WWWW", Engine::HorizontalAlignment::Right);
  Draw();
  // The upper box covers pixel rows 280..480, the lower one 680..880.
  auto inkOf = [&](int left, int top, Color color) {
    int count = 0;
    for (int y = top; y < top + 200; y += 2) {
      for (int x = left; x < left + 400; x += 2) count += Shows(x, y, color);
    }
    return count;
  };
  EXPECT_GT(inkOf(0, 280, RED), 50) << "the coloured run, at the left";
  EXPECT_GT(inkOf(0, 280, WHITE), 50) << "the plain run follows it";
  EXPECT_EQ(inkOf(400, 280, WHITE), 0) << "left-aligned text leaves the right half empty";
  EXPECT_GT(inkOf(400, 680, WHITE), 50) << "right-aligned text is at the right";
  EXPECT_EQ(inkOf(0, 680, WHITE), 0);
  EXPECT_EQ(InkIn(900, 0, 1000, 1080), 0) << "nothing is drawn beside the boxes";
}

TEST_F(DrawingTest, RenderedStringsAndFontSizesAreKeptWhileUsedAndLetGoAfterwards) {
  Engine::Text& label = MakeLabel({0, 0, 1920, 400}, "first", Engine::HorizontalAlignment::Left);
  Draw();
  Draw();
  EXPECT_EQ(text->size(), 1u) << "drawn twice, made once";
  for (int size = 20; size < 120; ++size) {  // a label growing with an animation
    label.fontSize = size;
    Draw();
  }
  label.text = "second";
  for (int i = 0; i <= TextCache::KEEP_FRAMES; ++i) Draw();
  EXPECT_EQ(text->size(), 1u) << "only the string still drawn is kept";
  EXPECT_EQ(text->fontCount(), 1u) << "only the size still used stays open";
}

}  // namespace
}  // namespace Frontend
