#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "services/pending/Pending.h"

namespace Services {
namespace {

enum class Completion { Result, Fault, Cancel };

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
  Pending<void> chained = length.ContinueWith([&](const Pending<int>& done) {
    log.push_back("after first: " + std::to_string(done.Result()));
  });
  EXPECT_FALSE(chained.IsCompleted());

  promise.SetResult("abc");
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
  promise.SetResult();
  EXPECT_TRUE(next.IsFaulted());
  EXPECT_EQ(next.Error(), "handler failed");
}

TEST(PendingTest, CompletionOnAnotherThreadRunsTheHandlerThereAndWakesWaiters) {
  Promise<int> promise;
  std::thread::id handlerThread;
  Pending<void> handled = promise.GetPending().ContinueWith(
      [&](const Pending<int>&) { handlerThread = std::this_thread::get_id(); });
  std::thread worker([promise] { promise.SetResult(1); });
  const std::thread::id workerThread = worker.get_id();
  handled.Wait();
  worker.join();
  EXPECT_EQ(handlerThread, workerThread);
  EXPECT_EQ(promise.GetPending().Result(), 1);
}

class Host : public Engine::Behaviour {};

Engine::Routine AwaitThenRecord(Pending<int> pending, int& resumedFrame, std::thread::id& resumedThread, int& value) {
  co_await pending;
  resumedFrame = Engine::Time::frameCount();
  resumedThread = std::this_thread::get_id();
  value = pending.Result();
}

TEST(PendingTest, ARoutineResumesOnTheMainThreadInALaterFrame) {
  Engine::Runtime runtime;
  Host& host = runtime.world().CreateGameObject("host").AddComponent<Host>();
  runtime.Step();

  // Already complete when awaited: still not resumed in the frame the wait began.
  Promise<int> done;
  done.SetResult(4);
  int frame = -1, value = 0;
  std::thread::id thread;
  host.StartCoroutine(AwaitThenRecord(done.GetPending(), frame, thread, value));
  EXPECT_EQ(frame, -1);
  runtime.Step();
  EXPECT_EQ(frame, 2);
  EXPECT_EQ(value, 4);

  // Completed by a worker between frames.
  Promise<int> later;
  frame = -1;
  host.StartCoroutine(AwaitThenRecord(later.GetPending(), frame, thread, value));
  const int began = Engine::Time::frameCount();
  std::thread worker([later] { later.SetResult(9); });
  for (int i = 0; i < 5000 && frame < 0; ++i) {
    runtime.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_GT(frame, began);
  EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_EQ(value, 9);
}

}  // namespace
}  // namespace Services
