/*
 * Runs posted jobs on one thread, with the queue and the stop flag shared under a single mutex.
 * Post and Stop change them and wake Run, which looks at both afresh after each wait.
 */
#include "services/worker/SerialWorker.h"

#include <future>

namespace Services {

SerialWorker::SerialWorker() : _thread([this] { Run(); }) {}

SerialWorker::~SerialWorker() { Stop(); }

bool SerialWorker::Post(std::function<void()> job, Clock::time_point notBefore) {
  {
    std::lock_guard lock(_mutex);
    if (_stopping) return false;
    _jobs.push_back(Job{std::move(job), notBefore});
  }
  _changed.notify_one();
  return true;
}

void SerialWorker::Drain() {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  // The job refers to a local promise, so Drain must wait whenever the job was accepted. It must
  // not be called from a job, which would wait for itself.
  if (Post([&done] { done.set_value(); })) finished.wait();
}

void SerialWorker::Stop() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _changed.notify_one();
  // The check lets the destructor follow an explicit Stop.
  if (_thread.joinable()) _thread.join();
}

void SerialWorker::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    if (_jobs.empty()) {
      // Checked only with an empty queue, so queued jobs still run after Stop.
      if (_stopping) return;
      _changed.wait(lock);
      continue;
    }
    const Clock::time_point notBefore = _jobs.front().notBefore;
    if (!_stopping && Clock::now() < notBefore) {
      _changed.wait_until(lock, notBefore);
      continue;
    }
    std::function<void()> job = std::move(_jobs.front().run);
    _jobs.pop_front();
    // Unlocked so that the job itself, and other threads, can post meanwhile.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace Services
