#include "engine/worker/SerialWorker.h"

#include <future>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

// Every worker of the process, so that a fork can hold them all still and a forked child can reset them. The fork
// handlers take every worker's lock before the fork, so none is copied half-changed, and in the child make fresh
// locks, since the parent's threads that may have waited on them do not exist there.
struct WorkerRegistry {
  std::mutex mutex;
  std::vector<SerialWorker*> workers;

  static WorkerRegistry& Get() {
    static WorkerRegistry registry;
    return registry;
  }

  WorkerRegistry() { pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild); }

  static void BeforeFork() {
    WorkerRegistry& registry = Get();
    registry.mutex.lock();
    for (SerialWorker* worker : registry.workers) worker->_mutex.lock();
  }
  static void AfterForkInParent() {
    WorkerRegistry& registry = Get();
    for (SerialWorker* worker : registry.workers) worker->_mutex.unlock();
    registry.mutex.unlock();
  }
  static void AfterForkInChild() {
    WorkerRegistry& registry = Get();
    for (SerialWorker* worker : registry.workers) worker->BecomeIdleInChild();
    std::construct_at(&registry.mutex);
  }
};

SerialWorker::SerialWorker() {
  WorkerRegistry& registry = WorkerRegistry::Get();
  std::lock_guard lock(registry.mutex);
  registry.workers.push_back(this);
}

SerialWorker::~SerialWorker() {
  Stop();
  WorkerRegistry& registry = WorkerRegistry::Get();
  std::lock_guard lock(registry.mutex);
  std::erase(registry.workers, this);
}

bool SerialWorker::Post(std::function<void()> job, Clock::time_point notBefore) {
  return Queue(Job{std::move(job), notBefore, {}}, false);
}

bool SerialWorker::PostReplacing(const std::string& key, std::function<void()> job) {
  return Queue(Job{std::move(job), {}, key}, true);
}

bool SerialWorker::Queue(Job job, bool replacing) {
  {
    std::lock_guard lock(_mutex);
    if (_stopping) return false;
    if (!_threadRuns) {  // before queueing, so that no job waits for a thread that could not start
      const int failed = pthread_create(
          &_thread, nullptr,
          [](void* worker) -> void* {
            static_cast<SerialWorker*>(worker)->Run();
            return nullptr;
          },
          this);
      if (failed != 0) throw std::system_error(failed, std::generic_category(), "cannot start a worker thread");
      _threadRuns = true;
    }
    if (replacing && !_jobs.empty() && _jobs.back().key == job.key) {
      _jobs.back() = std::move(job);
    } else {
      _jobs.push_back(std::move(job));
    }
  }
  _changed.notify_one();
  return true;
}

void SerialWorker::Drain() {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  if (Post([&done] { done.set_value(); })) finished.wait();
}

bool SerialWorker::DrainFor(Clock::duration most) {
  // Shared with the job, which may run after a wait given up.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  if (!Post([done] { done->set_value(); })) return false;
  return finished.wait_for(most) == std::future_status::ready;
}

void SerialWorker::Stop() {
  bool join = false;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    join = std::exchange(_threadRuns, false);
  }
  _changed.notify_one();
  if (join) pthread_join(_thread, nullptr);
}

void SerialWorker::BecomeIdleInChild() {
  std::construct_at(&_mutex);
  std::construct_at(&_changed);
  _jobs.clear();
  _threadRuns = false;
}

void SerialWorker::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    if (_jobs.empty()) {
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
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace Engine
