/*
 * Checks the contract between a Promise, which completes an operation, and the Pending handles
 * that watch it: the first completion counts, handlers run inside the completing call, and a
 * handler's outcome becomes that of the Pending its ContinueWith returned. The later tests start
 * coroutines on an Engine::Runtime and measure in frame numbers when a co_await lets them go on.
 * Each such routine writes its frame through a reference into a local of the test, so that local
 * has to outlive the routine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "services/pending/Pending.h"

namespace Services {
namespace {

enum class Completion { Result, Fault, Cancel };

// Passes on what the setter reports: true when this call completed the operation, false when it
// was complete already.
bool Complete(const Promise<int>& promise, Completion how) {
  switch (how) {
    case Completion::Result: return promise.SetResult(7);
    case Completion::Fault: return promise.SetFault("broken");
    case Completion::Cancel: return promise.SetCanceled();
  }
  return false;
}

TEST(PendingTest, TheFirstCompletionWinsAndLaterOnesAreIgnored) {
  const Completion all[] = {Completion::Result, Completion::Fault, Completion::Cancel};
  const PendingStatus expected[] = {PendingStatus::Succeeded, PendingStatus::Faulted, PendingStatus::Canceled};
  // Nine pairs, including the same kind twice: a second SetResult(7) after a first one must also
  // return false.
  for (int first = 0; first < 3; ++first) {
    for (Completion second : all) {
      Promise<int> promise;
      Pending<int> pending = promise.GetPending();
      int handlerRuns = 0;
      pending.ContinueWith([&](const Pending<int>&) { ++handlerRuns; });
      EXPECT_FALSE(pending.IsCompleted());
      EXPECT_TRUE(Complete(promise, all[first]));
      EXPECT_FALSE(Complete(promise, second));
      EXPECT_EQ(pending.Status(), expected[first]);
      EXPECT_EQ(pending.Error(), all[first] == Completion::Fault ? "broken" : "");
      EXPECT_EQ(handlerRuns, 1);
      if (all[first] == Completion::Result) {
        EXPECT_EQ(pending.Result(), 7);
      } else {
        // Without a result there is no default value to read: Result() throws for a fault and for
        // a cancellation alike.
        EXPECT_THROW(pending.Result(), std::logic_error);
      }
    }
  }
}

TEST(PendingTest, HandlersRunInOrderAndTheirOperationCompletesAfterThem) {
  Promise<std::string> promise;
  std::vector<std::string> log;
  Pending<int> length = promise.GetPending().ContinueWith([&](const Pending<std::string>& done) {
    log.push_back("first " + done.Result());
    return static_cast<int>(done.Result().size());
  });
  Pending<void> second = promise.GetPending().ContinueWith([&](const Pending<std::string>&) { log.push_back("second"); });
  // Hangs on `length`, not on the promise, so it needs the first handler's return value: 3 for
  // "abc".
  Pending<void> chained = length.ContinueWith([&](const Pending<int>& done) {
    log.push_back("after first: " + std::to_string(done.Result()));
  });
  EXPECT_FALSE(chained.IsCompleted());

  promise.SetResult("abc");
  // Completing `length` runs its own handler before the promise moves on to its next one, so
  // "after first: 3" comes before "second" although it was attached last.
  EXPECT_EQ(log, (std::vector<std::string>{"first abc", "after first: 3", "second"}));
  EXPECT_EQ(length.Result(), 3);
  EXPECT_TRUE(second.IsSucceeded());
  EXPECT_TRUE(chained.IsSucceeded());

  // Attached after completion: runs at once.
  promise.GetPending().ContinueWith([&](const Pending<std::string>&) { log.push_back("late"); });
  EXPECT_EQ(log.back(), "late");
}

TEST(PendingTest, AHandlerThatThrowsFaultsItsOwnOperation) {
  Promise<void> promise;
  Pending<int> next = promise.GetPending().ContinueWith([](const Pending<void>&) -> int {
    throw std::runtime_error("handler failed");
  });
  // The exception stays inside the handler's operation: this call returns normally and the message
  // turns up in next.Error().
  promise.SetResult();
  EXPECT_TRUE(next.IsFaulted());
  EXPECT_EQ(next.Error(), "handler failed");
}

TEST(PendingTest, CompletionOnAnotherThreadRunsTheHandlerThereAndWakesWaiters) {
  Promise<int> promise;
  std::thread::id handlerThread;
  Pending<void> handled = promise.GetPending().ContinueWith(
      [&](const Pending<int>&) { handlerThread = std::this_thread::get_id(); });
  // The copied promise shares its operation with the original, so the worker completes the one
  // that the main thread waits for.
  std::thread worker([promise] { promise.SetResult(1); });
  // Read before join(), after which get_id() no longer names the thread.
  const std::thread::id workerThread = worker.get_id();
  // Waits for the handler's operation, not the promise's: it completes after the handler has run,
  // so handlerThread is written by then.
  handled.Wait();
  worker.join();
  EXPECT_EQ(handlerThread, workerThread);
  EXPECT_EQ(promise.GetPending().Result(), 1);
}

class Host : public Engine::Behaviour {};

// Starts a routine in its Start, as a component's start-up sequence does.
class StartsInStart : public Engine::Behaviour {
 public:
  // Has to be set before the step that runs Start; calling an empty std::function throws.
  std::function<Engine::Routine()> routine;

 protected:
  void Start() override { StartCoroutine(routine()); }
};

Engine::Routine AwaitOnce(Pending<int> pending, int& ended) {
  co_await pending;
  ended = Engine::Time::frameCount();
}

Engine::Routine AwaitTwice(Pending<int> pending) {
  co_await pending;
  co_await pending;
}

// Three awaits of the same operation, two of them in an awaited routine.
Engine::Routine AwaitChain(Pending<int> pending, int& ended) {
  co_await pending;
  Engine::Routine child = AwaitTwice(pending);
  co_await std::move(child);
  ended = Engine::Time::frameCount();
}

Engine::Routine AwaitThenZeroSeconds(Pending<int> pending, int& ended) {
  co_await pending;
  // Even zero seconds end in a later frame, so the case expects 1 and not 0.
  co_await Engine::WaitForSeconds(0);
  ended = Engine::Time::frameCount();
}

Engine::Routine AwaitThenHalfASecond(Pending<int> pending, int& ended) {
  co_await pending;
  // The runtime is stepped by 1/60 s a frame, so this takes 0.5 * 60 = 30 frames.
  co_await Engine::WaitForSecondsRealtime(0.5f);
  ended = Engine::Time::frameCount();
}

// An await of an operation that has already completed goes on at once; one that has not resumes in the first
// later frame in which it has; the waits of time keep their own rules.
TEST(PendingTest, AnAwaitOfACompletedOperationGoesOnAtOnceAndAnyOtherInALaterFrame) {
  using Body = Engine::Routine (*)(Pending<int>, int&);
  enum class Start { FromOutside, InStart };
  // Completed before the routine starts, just after it began to wait (in that frame), or by the run's settle step
  // (the outside work a headless run finishes before an await decides).
  enum class Completed { Before, InThatFrame, BySettle };
  struct Case {
    const char* what;
    Body body;
    Completed completed;
    Start start;
    bool stoppedWhileWaiting;
    std::optional<int> endsAfterFrames;  // counted from the frame it was started in; nothing: never
  };
  const Case cases[] = {
      {"already complete", AwaitOnce, Completed::Before, Start::FromOutside, false, 0},
      {"already complete, started in Start", AwaitOnce, Completed::Before, Start::InStart, false, 0},
      {"completed by the run's settle step", AwaitOnce, Completed::BySettle, Start::FromOutside, false, 0},
      {"completed in the frame the wait began", AwaitOnce, Completed::InThatFrame, Start::FromOutside, false, 1},
      {"a chain of complete awaits", AwaitChain, Completed::Before, Start::FromOutside, false, 0},
      {"a chain whose operation completes in that frame", AwaitChain, Completed::InThatFrame, Start::FromOutside, false,
       1},
      {"a wait of zero seconds after it", AwaitThenZeroSeconds, Completed::Before, Start::FromOutside, false, 1},
      {"half a second of real time after it", AwaitThenHalfASecond, Completed::Before, Start::FromOutside, false, 30},
      {"stopped while it waits", AwaitOnce, Completed::InThatFrame, Start::FromOutside, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Runtime runtime;
    Engine::GameObject& object = runtime.world().CreateGameObject("host");
    Host& host = object.AddComponent<Host>();
    runtime.Step();
    Promise<int> operation;
    if (c.completed == Completed::Before) operation.SetResult(4);
    // Should the settle step run more than once, the later completions are ignored.
    if (c.completed == Completed::BySettle) runtime.scheduler().SetSettle([operation] { operation.SetResult(4); });
    // Stays at -1 until the routine ends; the stepping loop and the "never" case both rely on
    // that.
    int ended = -1;
    int began = Engine::Time::frameCount();
    Engine::RoutineHandle handle;
    if (c.start == Start::InStart) {
      // The routine begins only when the next step runs Start, so `began` is read again after that
      // step; the earlier frame number would make the count too high.
      object.AddComponent<StartsInStart>().routine = [&] { return c.body(operation.GetPending(), ended); };
      runtime.Step();
      began = Engine::Time::frameCount();
    } else {
      handle = host.StartCoroutine(c.body(operation.GetPending(), ended));
    }
    // Stops the routine before the operation completes below, so the completion finds a waiter
    // that must not be resumed.
    if (c.stoppedWhileWaiting) host.StopCoroutine(handle);
    // The routine has already found the operation incomplete and is suspended, so it resumes one
    // frame later.
    if (c.completed == Completed::InThatFrame) operation.SetResult(4);
    // Forty frames leave room beyond the longest expected wait of 30; a routine that has already
    // ended takes no step here.
    for (int frame = 0; frame < 40 && ended < 0; ++frame) runtime.Step(1.0 / 60);
    if (c.endsAfterFrames) {
      EXPECT_EQ(ended - began, *c.endsAfterFrames);
    } else {
      EXPECT_EQ(ended, -1);
      // A stopped routine must also leave the scheduler, not just stay silent.
      EXPECT_EQ(runtime.scheduler().Count(), 0u);
    }
  }
}

TEST(PendingTest, AnOperationCompletedByAWorkerResumesItsRoutineOnTheMainThreadInALaterFrame) {
  Engine::Runtime runtime;
  Host& host = runtime.world().CreateGameObject("host").AddComponent<Host>();
  runtime.Step();
  Promise<int> later;
  Pending<int> pending = later.GetPending();
  int frame = -1;
  std::thread::id resumedOn;
  // The lambda captures nothing and takes its state as parameters: the closure is a temporary that
  // is gone after this statement, while parameters live in the coroutine's own frame.
  host.StartCoroutine([](Pending<int> awaited, int& resumedFrame, std::thread::id& thread) -> Engine::Routine {
    co_await awaited;
    resumedFrame = Engine::Time::frameCount();
    thread = std::this_thread::get_id();
  }(pending, frame, resumedOn));
  // Read while the routine waits and before the worker exists, so the resuming frame must be
  // strictly greater.
  const int began = Engine::Time::frameCount();
  std::thread worker([later] { later.SetResult(9); });
  // Bounded, so a routine that never resumes fails the test instead of hanging it; the sleep gives
  // the worker time to run.
  for (int i = 0; i < 5000 && frame < 0; ++i) {
    runtime.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_GT(frame, began);
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
  EXPECT_EQ(pending.Result(), 9);
}

}  // namespace
}  // namespace Services
