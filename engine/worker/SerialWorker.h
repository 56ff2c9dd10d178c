#pragma once
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace Engine {

// One background thread that runs jobs one at a time, in the order they were posted. A job may ask not to
// start before a moment; the jobs behind it wait with it, so the order always holds. Jobs must not throw.
//
// The thread starts with the first job. A process forked while workers exist gets in the child the workers as
// idle and without a thread (only the forking thread goes on in a child): what was queued before the fork is the
// parent's to run, and the child's first job starts a thread of its own, so a child's writes and `Drain` work as
// in any process.
class SerialWorker {
 public:
  using Clock = std::chrono::steady_clock;

  SerialWorker();
  // Stops the worker (see Stop).
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Queues `job`; gives false (and drops the job) once the worker is stopping.
  bool Post(std::function<void()> job, Clock::time_point notBefore = {});
  // Queues `job`, or, when the job queued last has not started and was posted with the same `key`, puts `job` in
  // its place: of a run of jobs with one key only the newest matters (a file's latest text).
  bool PostReplacing(const std::string& key, std::function<void()> job);
  // Blocks until every job posted before this call has run.
  void Drain();
  // The same, for at most `most`: whether they all ran by then.
  bool DrainFor(Clock::duration most);
  // Runs the queued jobs at once, without waiting for their start times, then joins the thread. Jobs posted
  // from now on are refused. Must not be called from a job.
  void Stop();

 private:
  struct Job {
    std::function<void()> run;
    Clock::time_point notBefore;
    std::string key;
  };
  friend struct WorkerRegistry;
  bool Queue(Job job, bool replacing);
  void Run();
  // In a forked child: the thread is the parent's, and so is what it had queued.
  void BecomeIdleInChild();

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Job> _jobs;
  bool _stopping = false;
  bool _threadRuns = false;
  pthread_t _thread{};
};

}  // namespace Engine
