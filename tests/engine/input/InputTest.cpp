/*
 * Feeds touches in through the static injection calls of Input and checks what each frame reports
 * for them. RunFrames plays a script of steps against a Runtime of its own: the injections of a
 * step are made, one frame takes them in, and the touches of that frame are compared in order. An
 * injection held over to a later frame therefore shows up in a step that injects nothing itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

struct Expected {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
  Vector2 delta;
};

// Each step injects, runs one frame, then checks every touch of that frame.
struct Step {
  // May be null, for a frame in which nothing new arrives but earlier touches carry on.
  std::function<void()> inject;
  std::vector<Expected> touches;
};

// The count is asserted before the touches are read, because GetTouch throws on an index out of
// range. That assertion also ends the script at the first frame with a wrong count, since the
// frames after it build on the same touches.
void RunFrames(const std::vector<Step>& steps) {
  Runtime runtime;
  for (std::size_t frame = 0; frame < steps.size(); ++frame) {
    if (steps[frame].inject) steps[frame].inject();
    runtime.Step();
    const auto& want = steps[frame].touches;
    ASSERT_EQ(Input::touchCount(), static_cast<int>(want.size())) << "frame " << frame;
    for (std::size_t i = 0; i < want.size(); ++i) {
      const Touch& touch = Input::GetTouch(static_cast<int>(i));
      EXPECT_EQ(touch.fingerId, want[i].fingerId) << "frame " << frame;
      EXPECT_EQ(touch.phase, want[i].phase) << "frame " << frame;
      EXPECT_EQ(touch.position, want[i].position) << "frame " << frame;
      EXPECT_EQ(touch.deltaPosition, want[i].delta) << "frame " << frame;
    }
  }
}

using P = TouchPhase;

TEST(InputTest, ATouchGoesThroughBeganStationaryMovedEndedAndIsGoneAfter) {
  RunFrames({
      {[] {
         Input::PressTouch(0, {10, 10});
       },
       {{0, P::Began, {10, 10}, {}}}},
      {nullptr, {{0, P::Stationary, {10, 10}, {}}}},
      {[] {
         Input::MoveTouch(0, {15, 10});
         // Two moves within a frame merge into one, and the delta runs from the position of the
         // frame before: (20, 15) - (10, 10) = (10, 5).
         Input::MoveTouch(0, {20, 15});
       },
       {{0, P::Moved, {20, 15}, {10, 5}}}},
      {[] {
         // A move to where the finger already is leaves it Stationary, as the phase follows the
         // change in position and not the call.
         Input::MoveTouch(0, {20, 15});
       },
       {{0, P::Stationary, {20, 15}, {}}}},
      {[] {
         // The release brings its own position, so an Ended touch can still have moved: (25, 15) -
         // (20, 15) = (5, 0).
         Input::ReleaseTouch(0, {25, 15});
       },
       {{0, P::Ended, {25, 15}, {5, 0}}}},
      {nullptr, {}},
  });
}

TEST(InputTest, InjectionsTooQuickForOneFrameAreSpreadOverTheNextFramesSoNoTapIsLost) {
  RunFrames({
      {[] {
         Input::PressTouch(3, {1, 1});
         // The first frame shows the press alone. This move and the release then merge into one
         // Ended frame whose delta covers both, (6, 5) - (1, 1) = (5, 4), and the second press
         // waits for the third frame.
         Input::MoveTouch(3, {4, 5});
         Input::ReleaseTouch(3, {6, 5});
         Input::PressTouch(3, {50, 50});  // a second tap of the same finger before any frame ran
       },
       {{3, P::Began, {1, 1}, {}}}},
      {nullptr, {{3, P::Ended, {6, 5}, {5, 4}}}},
      {nullptr, {{3, P::Began, {50, 50}, {}}}},
      {[] { Input::CancelTouch(3); }, {{3, P::Canceled, {50, 50}, {}}}},
      {nullptr, {}},
  });
}

TEST(InputTest, FingersKeepTheOrderTheyWentDownAndStrayInjectionsAreIgnored) {
  RunFrames({
      {[] {
         Input::MoveTouch(9, {1, 1});
         Input::ReleaseTouch(9, {1, 1});
         Input::PressTouch(2, {100, 0});
         Input::PressTouch(1, {200, 0});
       },
       {{2, P::Began, {100, 0}, {}}, {1, P::Began, {200, 0}, {}}}},
      {[] {
         Input::ReleaseTouch(2, {100, 0});
         Input::PressTouch(1, {210, 0});  // already down: only a move
       },
       {{2, P::Ended, {100, 0}, {}}, {1, P::Moved, {210, 0}, {10, 0}}}},
      {[] {
         // Finger 2 left the list after its Ended frame, so pressing it again puts it behind
         // finger 1.
         Input::PressTouch(2, {0, 0});
       },
       {{1, P::Stationary, {210, 0}, {}}, {2, P::Began, {0, 0}, {}}}},
  });
}

TEST(InputTest, ANewRunForgetsTouchesAndABadIndexIsAnError) {
  {
    Runtime runtime;
    Input::PressTouch(0, {1, 1});
    runtime.Step();
    Input::PressTouch(1, {2, 2});  // injected but never taken in
  }
  // The press still waiting in the old run must go as well: if it were kept, the first step here
  // would report it as Began.
  Runtime fresh;
  fresh.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

}  // namespace
}  // namespace Engine
