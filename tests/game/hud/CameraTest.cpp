#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/BattlePause.h"
#include "game/hud/Fps.h"
#include "game/hud/LaneStrip.h"
#include "game/hud/MovableCamera.h"
#include "game/hud/UiScaler.h"
#include "game/units/fighters/Unit.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

constexpr float EPSILON = 1e-4f;

// The window keeps the size a test gives it until the test ends.
class WindowSize {
 public:
  WindowSize(int width, int height) { Engine::Screen::SetSize(width, height); }
  // Restores the default size, not the one before, so two of these must not be nested. It also
  // runs when a failed assertion leaves the test early.
  ~WindowSize() { Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT); }
};

class BattleCamera : public ::testing::Test {
 protected:
  BattleCamera() : drag(*Engine::World::Current().FindObjectOfType<MovableCamera>()) {
    run.Bot().StopDecisions();  // nobody takes the field unless a test sends them
  }
  ~BattleCamera() override { Engine::Input::Reset(); }

  float X() const { return drag.transform().position().x; }
  // One long frame, within the time the camera leaves the view to the player: the glide reaches its target.
  void Settle() { run.runtime.Step(1.0 / 3.0); }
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

  // Must stay declared before the camera reference: members are initialised in this order, and the
  // battle has to exist before the constructor can look for the camera in its world.
  BattleRun run;
  MovableCamera& drag;
};

TEST_F(BattleCamera, StartsWithTheLeftEdgeOfTheViewAtTheArenasStart) {
  const Engine::Camera& camera = *drag.GetComponent<Engine::Camera>();
  EXPECT_NEAR(camera.ScreenToWorldPoint({0, 0, 0}).x, 0, EPSILON);
  EXPECT_NEAR(X(), drag.halfScreenWidth(), EPSILON);
  // Both edges are positions of the view's centre. At the right one the view ends 3.1 units past
  // the arena, so half its width is subtracted.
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
  Settle();
  EXPECT_NEAR(X(), drag.rightEdge(), EPSILON);

  Drag(0, 1800);
  EXPECT_EQ(drag.targetPos(), drag.halfScreenWidth());
  Settle();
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
    Settle();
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
    EXPECT_FALSE(drag.following()) << "the view is the player's";
    Settle();
    EXPECT_NEAR(X(), drag.targetPos(), EPSILON) << "the camera glides there";
  }

  Engine::World::Current().FindObjectOfType<Levels::BattlePause>()->Pause();
  run.Step(30);
  tap(middle / length);
  EXPECT_NEAR(drag.targetPos(), drag.halfScreenWidth(), EPSILON) << "under the pause panel";
}

// Measures the view in world units, as the distance between the points under the left and right
// borders of the screen.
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
    Settle();
    EXPECT_NEAR(camera.ScreenToWorldPoint({static_cast<float>(size.width), 0, 0}).x,
                run.Match().ArenaLength() + 3.1f, EPSILON) << "the bot's tower within reach";
    Drag(0, static_cast<float>(size.width) - 1);
    Settle();
  }
}

// A battle whose player's army marches on the bot's tower with nobody in its way, stepped by frames of one length,
// and the camera that looks at it. The window is square: the view, at its narrowest, shows the lane in parts.
class March {
 public:
  explicit March(double frame) : _frame(frame) {
    Step();  // the camera fits the view to the window
    run.Bot().StopDecisions();
    run.Army().AddMana(1000);
    for (int i = 0; i < 4; ++i) run.Army().AddToSpawnQueue(0);
    run.Army().ActivateAttackMode();
  }
  ~March() { Engine::Input::Reset(); }

  void Step() { run.runtime.Step(_frame); }
  // Steps frames for `seconds` of real time (game time with it, unless it stands still).
  void StepSeconds(double seconds) {
    for (double passed = 0; passed < seconds - 1e-6; passed += _frame) Step();
  }
  // The x of the player's fighter nearest the bot's tower; 0 while none is out.
  float Front() {
    float front = 0;
    for (const auto& place : run.Army().Units) {
      for (const Gameplay::Units::Unit* unit : place)
        if (unit->IsAlive()) front = std::max(front, unit->transform().position().x);
    }
    return front;
  }
  // World x `x` lies in the view, at least `margin` inside its edges.
  bool InView(float x, float margin) const {
    const Engine::Camera& view = *camera.GetComponent<Engine::Camera>();
    return x >= view.ScreenToWorldPoint({0, 0, 0}).x + margin &&
           x <= view.ScreenToWorldPoint({static_cast<float>(Engine::Screen::width()), 0, 0}).x - margin;
  }
  // Marches until the army's front has come `share` of the way to the bot's tower.
  void MarchUntil(float share) {
    for (int frame = 0; frame < 120 / _frame && Front() < share * run.Match().ArenaLength(); ++frame) Step();
    ASSERT_GE(Front(), share * run.Match().ArenaLength()) << "the army marched";
  }
  // A finger down at screen point `from`, moved to `to` in the next frame, lifted in the one after.
  void Drag(Engine::Vector2 from, Engine::Vector2 to) {
    Engine::Input::PressTouch(0, from);
    Step();
    Engine::Input::MoveTouch(0, to);
    Step();
    Engine::Input::ReleaseTouch(0, to);
    Step();
  }

  WindowSize window{1000, 1000};
  BattleRun run;
  MovableCamera& camera = *Engine::World::Current().FindObjectOfType<MovableCamera>();

 private:
  double _frame;
};

constexpr double LONG_FRAME = 1.0 / 3.0;  // the longest frame the game is told of

// Left alone, the camera keeps the army's front in view, within its edges, from the player's tower to the bot's.
TEST(BattleCameraFollowing, LeftAloneItKeepsTheArmysFrontInViewAllTheWayToTheBotsTower) {
  for (const double frame : {1.0 / 60.0, LONG_FRAME}) {
    SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
    March march(frame);
    const float length = march.run.Match().ArenaLength();
    int inView = 0, frames = 0;
    for (int i = 0; i < 120 / frame && march.Front() < length - 3; ++i) {
      march.Step();
      ASSERT_TRUE(march.camera.following());
      EXPECT_GE(march.camera.transform().position().x, march.camera.halfScreenWidth() - EPSILON);
      EXPECT_LE(march.camera.transform().position().x, march.camera.rightEdge() + EPSILON);
      if (march.Front() < 1) continue;  // none out yet, or coming out of the tower's door
      ++frames;
      inView += march.InView(march.Front(), 1);
    }
    EXPECT_GE(march.Front(), length - 3) << "the army reached the bot's tower";
    EXPECT_EQ(inView, frames) << "the front out of view in " << frames - inView << " frames";
    EXPECT_TRUE(march.InView(length, 1)) << "the bot's tower in view as the army reaches it";
  }
}

// A touch of the lane gives the view back to the player at once, in any frame length; after FOLLOW_AFTER seconds
// without one the camera follows the fight again. A touch of a control is no touch of the view.
TEST(BattleCameraFollowing, ATouchOfTheLaneGivesWayAtOnceAndTheFightIsFollowedAgainSecondsAfterTheLastOne) {
  for (const double frame : {1.0 / 60.0, LONG_FRAME}) {
    SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
    March march(frame);
    march.MarchUntil(0.9f);
    MovableCamera& camera = march.camera;
    ASSERT_GT(camera.targetPos(), camera.halfScreenWidth() + 1) << "the view follows the army away from home";

    const Engine::Rect card = march.run.Match()._buttons[0]->GetComponent<Engine::RectTransform>()->ScreenRect();
    march.Drag(card.center(), card.center() + Engine::Vector2{0, 40});
    EXPECT_TRUE(camera.following()) << "a press of a card slot";

    march.Drag({200, 500}, {1800, 500});  // back towards the player's tower
    EXPECT_FALSE(camera.following());
    EXPECT_EQ(camera.targetPos(), camera.halfScreenWidth()) << "the drag rule";
    march.StepSeconds(MovableCamera::FOLLOW_AFTER - 2 * frame);
    EXPECT_FALSE(camera.following());
    EXPECT_NEAR(camera.transform().position().x, camera.halfScreenWidth(), 0.01f) << "where the player put it";
    EXPECT_FALSE(march.InView(march.Front(), 1)) << "the army out of view, as the player chose";

    march.StepSeconds(3 * frame);
    EXPECT_TRUE(camera.following());
    // Back to the army's front, at a pace the eye can follow.
    float fastest = 0;
    for (int i = 0; i < 3 / frame; ++i) {
      const float before = camera.transform().position().x;
      march.Step();
      fastest = std::max(fastest, std::abs(camera.transform().position().x - before));
    }
    EXPECT_TRUE(march.InView(march.Front(), 1)) << "back on the army's front";
    EXPECT_LE(fastest, MovableCamera::FOLLOW_SPEED * frame + EPSILON);
  }
}

// Wherever the player left the view, the bot's tower is shown as it falls: the camera glides to it on real time,
// game time standing still from then on.
TEST(BattleCameraFollowing, TheFallenTowerIsShownWhereverThePlayerHadLeftTheView) {
  March march(1.0 / 60.0);
  march.MarchUntil(0.5f);
  march.Drag({200, 500}, {1800, 500});
  march.run.Bot().tower->TakeDamage(march.run.Bot().tower->CurrentHealth());
  march.StepSeconds(2);
  EXPECT_EQ(Engine::Time::timeScale(), 0) << "the battle has ended";
  EXPECT_TRUE(march.InView(march.run.Match().ArenaLength(), 1));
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
  // The label inherits the fighter's scale, so at facing -1 its own scale must be -0.5 for the
  // product to stay positive, with the size of 0.5 kept. Facing -1 comes up again at the end to
  // show that turning back and forth does not add up.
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
