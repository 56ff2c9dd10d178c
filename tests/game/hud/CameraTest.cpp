#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "game/hud/BattlePause.h"
#include "game/hud/Fps.h"
#include "game/hud/LaneStrip.h"
#include "game/hud/MovableCamera.h"
#include "game/hud/UiScaler.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

constexpr float EPSILON = 1e-4f;

class BattleCamera : public ::testing::Test {
 protected:
  BattleCamera() : drag(*Engine::World::Current().FindObjectOfType<MovableCamera>()) {}
  ~BattleCamera() override { Engine::Input::Reset(); }

  float X() const { return drag.transform().position().x; }
  // A finger put down at screen x `from`, moved to `to` in the next frame and lifted in the one after; then one
  // more frame without touches.
  void Drag(float from, float to) {
    Engine::Input::PressTouch(0, {from, 500});
    run.Step();
    Engine::Input::MoveTouch(0, {to, 500});
    run.Step();
    Engine::Input::ReleaseTouch(0, {to, 500});
    run.Step(2);
  }

  BattleRun run;
  MovableCamera& drag;
};

TEST_F(BattleCamera, StartsWithTheLeftEdgeOfTheViewAtTheArenasStart) {
  const Engine::Camera& camera = *drag.GetComponent<Engine::Camera>();
  EXPECT_NEAR(camera.ScreenToWorldPoint({0, 0, 0}).x, 0, EPSILON);
  EXPECT_NEAR(X(), drag.halfScreenWidth(), EPSILON);
  EXPECT_NEAR(drag.rightEdge(), run.Match().ArenaLength() + 3.1f - drag.halfScreenWidth(), EPSILON);
  EXPECT_GT(drag.rightEdge(), drag.halfScreenWidth()) << "the view is narrower than the lane";
}

TEST_F(BattleCamera, ABeganTouchAloneLeavesTheTarget) {
  Engine::Input::PressTouch(0, {900, 500});
  run.Step();
  EXPECT_EQ(drag.targetPos(), drag.halfScreenWidth());
}

TEST_F(BattleCamera, DragsStopAtBothEdges) {
  Drag(1800, 0);  // the finger goes left: the view goes right, three times as far
  EXPECT_EQ(drag.targetPos(), drag.rightEdge());
  run.StepSeconds(5);
  EXPECT_NEAR(X(), drag.rightEdge(), EPSILON);

  Drag(0, 1800);
  EXPECT_EQ(drag.targetPos(), drag.halfScreenWidth());
  run.StepSeconds(5);
  EXPECT_NEAR(X(), drag.halfScreenWidth(), EPSILON);
}

TEST_F(BattleCamera, GlidesThirtyPercentOfTheGapInATenthOfASecondAndJumpsInALongFrame) {
  const struct {
    double frame;
    float share;
  } table[] = {{0.1, 0.3f}, {1.0 / 3.0, 1}, {1, 1}};
  for (const auto& row : table) {
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    Drag(0, 1800);  // back to the left edge
    run.StepSeconds(5);
    Drag(1000, 900);
    const float before = X();
    const float gap = drag.targetPos() - before;
    ASSERT_GT(gap, 0.05f);
    run.runtime.Step(row.frame);
    EXPECT_NEAR(X() - before, row.share * gap, EPSILON);
  }
}

// A tap on the lane strip under the clock sends the view to that place along the lane, within the camera's edges;
// the tap is no drag of the view, and a strip covered by the pause panel takes no tap.
TEST_F(BattleCamera, ATapOnTheLaneStripSetsTheTargetThereWithinTheEdges) {
  const Engine::Rect strip = Engine::World::Current().FindObjectOfType<Levels::LaneStrip>()->_track->ScreenRect();
  const auto tap = [&](float share) {
    const Engine::Vector2 at{strip.x + share * strip.width, strip.center().y};
    Engine::Input::PressTouch(0, at);
    run.Step();
    Engine::Input::ReleaseTouch(0, at);
    run.Step(2);
  };
  const float length = run.Match().ArenaLength();
  const float middle = (drag.halfScreenWidth() + drag.rightEdge()) / 2;
  const struct {
    float share;
    float target;
  } table[] = {{middle / length, middle}, {0.999f, drag.rightEdge()}, {0, drag.halfScreenWidth()}};
  for (const auto& row : table) {
    SCOPED_TRACE("at " + std::to_string(row.share) + " of the strip");
    tap(row.share);
    EXPECT_NEAR(drag.targetPos(), row.target, 0.1f);
    run.StepSeconds(5);
    EXPECT_NEAR(X(), drag.targetPos(), EPSILON) << "the camera glides there";
  }

  Engine::World::Current().FindObjectOfType<Levels::BattlePause>()->Pause();
  run.Step(30);
  tap(middle / length);
  EXPECT_NEAR(drag.targetPos(), drag.halfScreenWidth(), EPSILON) << "under the pause panel";
}

// The window keeps the size a test gives it until the test ends.
class WindowSize {
 public:
  WindowSize(int width, int height) { Engine::Screen::SetSize(width, height); }
  ~WindowSize() { Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT); }
};

float ViewWidth(const Engine::Camera& camera) {
  return camera.ScreenToWorldPoint({static_cast<float>(Engine::Screen::width()), 0, 0}).x -
         camera.ScreenToWorldPoint({0, 0, 0}).x;
}

TEST_F(BattleCamera, AResizedWindowKeepsTheLeftEdgeAndBothEndsOfTheLaneWithinReach) {
  struct Case {
    int width, height;
  };
  for (const Case size : {Case{600, 700}, Case{1280, 720}, Case{2340, 1080}, Case{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const WindowSize window(size.width, size.height);
    run.Step();
    const Engine::Camera& camera = *drag.GetComponent<Engine::Camera>();
    EXPECT_NEAR(camera.ScreenToWorldPoint({0, 0, 0}).x, 0, EPSILON) << "the player's tower stays in view";
    EXPECT_NEAR(drag.halfScreenWidth(), ViewWidth(camera) / 2, EPSILON);
    EXPECT_NEAR(drag.rightEdge(), run.Match().ArenaLength() + 3.1f - drag.halfScreenWidth(), EPSILON);
    // A fight reads well: the view is neither a sliver of the lane nor so wide that the fighters are specks.
    EXPECT_GE(ViewWidth(camera), MovableCamera::MIN_VIEW_WIDTH - EPSILON);
    EXPECT_LE(ViewWidth(camera), MovableCamera::MAX_VIEW_WIDTH + EPSILON);

    Drag(static_cast<float>(size.width) - 1, 0);
    run.StepSeconds(5);
    EXPECT_NEAR(camera.ScreenToWorldPoint({static_cast<float>(size.width), 0, 0}).x,
                run.Match().ArenaLength() + 3.1f, EPSILON) << "the bot's tower within reach";
    Drag(0, static_cast<float>(size.width) - 1);
    run.StepSeconds(5);
  }
}

TEST(BattleFrameRate, ShowsFramesPerSecondOfRealTimeOnlyWhenAsked) {
  {
    const BattleRun plain;
    EXPECT_EQ(Engine::World::Current().FindObjectOfType<Levels::fps>(), nullptr) << "off unless asked for";
  }
  BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(), {}, {.showFrameRate = true});
  const Engine::Text& label = *Engine::World::Current().FindObjectOfType<Levels::fps>()->fps_text;
  const struct {
    double frame;
    const char* shown;
  } table[] = {{1.0 / 60, "60"}, {0.04, "25"}, {0.25, "4"}};
  for (const auto& row : table) {
    run.runtime.Step(row.frame);
    EXPECT_EQ(label.text, row.shown);
  }
}

TEST(WorldSpaceElements, ALabelUnderAFighterReadsLeftToRightWhicheverWayTheFighterFaces) {
  Engine::Runtime runtime;
  Engine::World& world = runtime.world();
  Engine::GameObject& fighter = world.CreateGameObject("Fighter");
  Engine::GameObject& label = world.CreateGameObject("Label", &fighter.transform());
  label.transform().SetLocalScale({0.5f, 1, 1});
  label.AddComponent<Gameplay::UiScaler>()._target = &fighter.transform();
  runtime.Step();
  const struct {
    float facing, shown;
  } table[] = {{-1, -0.5f}, {1, 0.5f}, {-1, -0.5f}};
  for (const auto& row : table) {
    fighter.transform().SetLocalScale({row.facing, 1, 1});
    runtime.Step();
    EXPECT_EQ(label.transform().localScale().x, row.shown) << "facing " << row.facing;
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
