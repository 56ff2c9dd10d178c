#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "engine/worker/SerialWorker.h"

namespace Engine {
namespace {

// What the jobs did, in order.
class Journal {
 public:
  std::function<void()> Entry(std::string text) {
    return [this, text = std::move(text)] {
      std::lock_guard lock(_mutex);
      _entries.push_back(text);
    };
  }
  std::vector<std::string> entries() {
    std::lock_guard lock(_mutex);
    return _entries;
  }

 private:
  std::mutex _mutex;
  std::vector<std::string> _entries;
};

// A job that holds the worker until the test lets it go, so the jobs behind it are still waiting.
class Gate {
 public:
  std::function<void()> Job() {
    return [future = _open.get_future().share()] { future.wait(); };
  }
  void Open() { _open.set_value(); }

 private:
  std::promise<void> _open;
};

TEST(SerialWorkerTest, JobsRunInOrderADelayedOneHoldingBackThoseBehindItAndStopRunsWhatWaits) {
  Journal journal;
  SerialWorker worker;
  worker.Post(journal.Entry("late"), SerialWorker::Clock::now() + std::chrono::milliseconds(20));
  worker.Post(journal.Entry("behind"));
  worker.Drain();
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"late", "behind"}));

  worker.Post(journal.Entry("an hour away"), SerialWorker::Clock::now() + std::chrono::hours(1));
  worker.Stop();
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"late", "behind", "an hour away"}));
  EXPECT_FALSE(worker.Post(journal.Entry("after the stop")));
  worker.Drain();  // returns at once
  EXPECT_EQ(journal.entries().size(), 3u);
}

// A bounded drain gives up while a job holds the worker, and what it left queued runs harmlessly after it returned.
TEST(SerialWorkerTest, ABoundedDrainGivesUpWhileAJobHoldsTheWorkerAndSucceedsOnceItIsDone) {
  Journal journal;
  Gate gate;
  SerialWorker worker;
  worker.Post(gate.Job());
  worker.Post(journal.Entry("behind the gate"));
  EXPECT_FALSE(worker.DrainFor(std::chrono::milliseconds(1)));
  EXPECT_TRUE(journal.entries().empty());
  gate.Open();
  EXPECT_TRUE(worker.DrainFor(std::chrono::seconds(60)));
  EXPECT_EQ(journal.entries(), std::vector<std::string>{"behind the gate"});
  worker.Stop();
  EXPECT_FALSE(worker.DrainFor(std::chrono::seconds(60))) << "nothing runs after the stop";
}

TEST(SerialWorkerTest, AKeyedJobReplacesOnlyTheWaitingJobQueuedLastWithItsKey) {
  Journal journal;
  Gate gate;
  SerialWorker worker;
  worker.Post(gate.Job());
  worker.PostReplacing("a", journal.Entry("a1"));
  worker.PostReplacing("a", journal.Entry("a2"));
  worker.PostReplacing("b", journal.Entry("b1"));
  worker.PostReplacing("a", journal.Entry("a3"));
  worker.Post(journal.Entry("plain"));
  worker.PostReplacing("a", journal.Entry("a4"));
  gate.Open();
  worker.Drain();
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"a2", "b1", "a3", "plain", "a4"}));
}

// A child has only the thread that forked: its workers must not wait for a thread that is not there, nor run what
// the parent had queued.
TEST(SerialWorkerTest, AForkedChildGetsWorkingWorkersAndLeavesTheParentsQueueToTheParent) {
  Journal journal;
  Gate gate;
  SerialWorker worker;
  worker.Post(journal.Entry("before the fork"));
  worker.Drain();  // the worker's thread exists
  worker.Post(gate.Job());
  worker.Post(journal.Entry("queued at the fork"));

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);  // a worker that waits for ever ends the child with a signal instead of hanging the test
    worker.Post(journal.Entry("in the child"));
    worker.Drain();
    const bool ran = journal.entries() == std::vector<std::string>{"before the fork", "in the child"};
    worker.Stop();
    _exit(ran ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child hung or crashed (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's jobs ran, and only they";

  gate.Open();
  worker.Drain();
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"before the fork", "queued at the fork"}));
}

}  // namespace
}  // namespace Engine
