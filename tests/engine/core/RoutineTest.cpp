/*
 * Checks when coroutines run, wait, stop and free their frames. A Host starts a routine, whose
 * first step runs at once, and the runtime's scheduler resumes it as frames are stepped. Stopping
 * goes by handle or by owner, and hiding or destroying the owner's object ends its routines as
 * well. Routines that hold a Counted show through its live count whether their frames were freed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

// Counts live instances, so a routine frame that is never freed shows up.
struct Counted {
  // Shared by the tests in this program, so a frame leaked by one would upset the counts in the
  // next.
  static inline int alive = 0;
  Counted() { ++alive; }
  Counted(const Counted&) = delete;
  ~Counted() { --alive; }
};

class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Host& host = runtime.world().CreateGameObject("host").AddComponent<Host>();
  std::vector<std::string> log;
};

// Holds the log by reference, so the caller's list must last as long as the routine does.
Routine Steps(std::vector<std::string>& log) {
  log.push_back("first");
  co_await NextFrame();
  log.push_back("second");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
  RoutineHandle handle = host.StartCoroutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(runtime.scheduler().IsRunning(handle));
  runtime.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(runtime.scheduler().IsRunning(handle));
}

Routine WaitThenMark(float seconds, int& resumedFrame) {
  co_await WaitForSeconds(seconds);
  resumedFrame = Time::frameCount();
}

// Each case on a runtime of its own, so it begins at time 0.
TEST(RoutineWaitTest, WaitForSecondsResumesOnTheFirstFrameAtOrAfterItsTime) {
  struct Case {
    double frame;
    double wait;  // as written; the routine gets it as a float, like game code
  };
  const Case cases[] = {{1.0 / 60, 0.5}, {1.0 / 60, 0.2}, {1.0 / 30, 0.5},  {1.0 / 50, 0.3},
                        {1.0 / 60, 0.0}, {0.07, 0.5},     {1.0 / 144, 1.0}, {0.25, 0.1}};
  // For 1/60 s and a wait of 0.5 s the routine begins at frame 1 and is due 30 frames later, at
  // frame 31. A wait of 0 still takes until frame 2.
  for (const Case& c : cases) {
    Runtime fresh;
    Host& owner = fresh.world().CreateGameObject("owner").AddComponent<Host>();
    fresh.Step(c.frame);  // begin in frame 1, at time = one frame
    int resumed = -1;
    owner.StartCoroutine(WaitThenMark(static_cast<float>(c.wait), resumed));
    const double begin = c.frame;
    // Enough for the longest case: 1 s at 1/144 s a frame ends at frame 145.
    fresh.StepFrames(200, c.frame);
    // The first frame n > 1 with n * frame >= begin + wait, computed in exact decimal terms.
    int expected = 2;
    while (std::llround(expected * c.frame * 1e9) < std::llround((begin + c.wait) * 1e9)) ++expected;
    EXPECT_EQ(resumed, expected) << "frame " << c.frame << " wait " << c.wait;
  }
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  bool scaledDone = false, realDone = false;
  // The flag comes in as a parameter because the coroutine frame keeps its parameters, while
  // captures would stay in the lambda object.
  auto scaled = [](bool& done) -> Routine {
    co_await WaitForSeconds(0.5f);
    done = true;
  };
  auto real = [](bool& done) -> Routine {
    co_await WaitForSecondsRealtime(0.5f);
    done = true;
  };
  Time::SetTimeScale(0);
  host.StartCoroutine(scaled(scaledDone));
  host.StartCoroutine(real(realDone));
  // One second of real time, twice the wait, while scaled time stays at 0. The scaled routine then
  // needs its full 30 frames at scale 1.
  runtime.StepFrames(60);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(scaledDone);
  EXPECT_EQ(Time::time(), 0.0f);
  Time::SetTimeScale(1);
  runtime.StepFrames(30);
  EXPECT_TRUE(scaledDone);
}

Routine Forever(int& ticks) {
  // Lives in the coroutine frame, so it goes when the frame is freed, although the loop never
  // ends.
  Counted counted;
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutinesButDisablingDoesNot) {
  int ticks = 0;
  host.StartCoroutine(Forever(ticks));
  host.SetEnabled(false);
  runtime.StepFrames(3);
  // One tick when started and one for each of the three frames.
  EXPECT_EQ(ticks, 4) << "a disabled behaviour's routine goes on";
  host.gameObject().SetActive(false);
  EXPECT_EQ(Counted::alive, 0) << "stopped and freed at once";
  host.gameObject().SetActive(true);
  runtime.StepFrames(3);
  // Showing the object again does not bring back the routines that hiding it stopped.
  EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, StoppingOneOwnersRoutinesLeavesEveryOtherOwnersRunning) {
  Host& other = runtime.world().CreateGameObject("other").AddComponent<Host>();
  int mine = 0, theirs = 0;
  host.StartCoroutine(Forever(mine));
  RoutineHandle ended = host.StartCoroutine(Steps(log));
  RoutineHandle theirHandle = other.StartCoroutine(Forever(theirs));
  runtime.StepFrames(2);
  host.StopCoroutine(ended);  // it ran to its end: nothing to stop
  host.StopAllCoroutines();
  EXPECT_EQ(Counted::alive, 1);
  host.StartCoroutine(Forever(mine));  // an owner stopped once starts afresh
  runtime.StepFrames(2);
  // Each of the two routines ticked once at its start and once in each of two frames. The other
  // owner's ran through all four frames, giving 1 + 4 = 5.
  EXPECT_EQ(mine, 3 + 3);
  EXPECT_EQ(theirs, 5);
  EXPECT_TRUE(runtime.scheduler().IsRunning(theirHandle));
  host.StopAllCoroutines();
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(runtime.scheduler().Count(), 1u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  int ticks = 0;
  host.StartCoroutine(Forever(ticks));
  Destroy(host.gameObject());
  runtime.StepFrames(3);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(runtime.scheduler().Count(), 0u);
}

Routine Child(std::vector<std::string>& log) {
  Counted counted;
  log.push_back("child begins");
  co_await WaitForSeconds(0.1f);
  log.push_back("child ends");
}

Routine Parent(std::vector<std::string>& log) {
  Counted counted;
  log.push_back("parent begins");
  // The child is owned by this await: the parent stays suspended until the child ends and resumes
  // in that same frame.
  co_await Child(log);
  log.push_back("parent resumes");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItsFirstStepAtOnceAndResumesWhenItEnds) {
  host.StartCoroutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
  // The child's 0.1 s is 6 frames, so nothing is logged after 5.
  runtime.StepFrames(5);
  EXPECT_EQ(log.size(), 2u);
  runtime.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RoutineTest, StoppingARoutineThatAwaitsAnotherStopsAndFreesBoth) {
  RoutineHandle handle = host.StartCoroutine(Parent(log));
  // One for the parent's frame and one for the child's; stopping the parent's handle must free
  // both without another step.
  EXPECT_EQ(Counted::alive, 2);
  host.StopCoroutine(handle);
  EXPECT_EQ(Counted::alive, 0);
  runtime.StepFrames(10);
  EXPECT_EQ(log.size(), 2u);
}

Routine StopsItself(Host& host, int& after) {
  Counted counted;
  co_await NextFrame();
  // Called from inside a routine it stops, so the frame must last until this step reaches its next
  // wait; the lines in between still use it.
  host.StopAllCoroutines();
  ++after;  // the step that stopped it finishes; nothing after the next wait runs
  co_await NextFrame();
  ++after;
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnOwner) {
  int after = 0;
  host.StartCoroutine(StopsItself(host, after));
  runtime.StepFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAndInvokeIsCancelledLikeARoutine) {
  bool open = false, passed = false;
  auto gate = [](bool& isOpen, bool& hasPassed) -> Routine {
    co_await WaitUntil([&isOpen] { return isOpen; });
    hasPassed = true;
  };
  host.StartCoroutine(gate(open, passed));
  runtime.StepFrames(2);
  // Set between frames, so the routine does not notice until the next Step tests the condition.
  open = true;
  EXPECT_FALSE(passed);
  runtime.Step();
  EXPECT_TRUE(passed);

  int calls = 0;
  host.Invoke([&] { ++calls; }, 0.5f);
  // 0.5 s is 30 frames counted from the Invoke, so the call comes on the one after these 29.
  runtime.StepFrames(29);
  EXPECT_EQ(calls, 0);
  runtime.Step();
  EXPECT_EQ(calls, 1);
  host.Invoke([&] { ++calls; }, 0.5f);
  // Drops the pending call too, so 60 frames, twice its delay, leave the count at 1.
  host.StopAllCoroutines();
  runtime.StepFrames(60);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine
