#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Services {

// One background thread that runs jobs one at a time, in the order they were posted. A job may ask not to
// start before a moment; the jobs behind it wait with it, so the order always holds. Jobs must not throw.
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
  // Blocks until every job posted before this call has run.
  void Drain();
  // Runs the queued jobs at once, without waiting for their start times, then joins the thread. Jobs posted
  // from now on are refused. Must not be called from a job.
  void Stop();

 private:
  struct Job {
    std::function<void()> run;
    Clock::time_point notBefore;
  };
  void Run();

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Job> _jobs;
  bool _stopping = false;
  std::thread _thread;  // last: starts once everything above exists
};

}  // namespace Services
