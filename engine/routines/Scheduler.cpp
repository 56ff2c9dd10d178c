#include "engine/routines/Scheduler.h"

#include <algorithm>

#include "engine/check/Check.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
Scheduler* current = nullptr;
}  // namespace

Scheduler& Scheduler::Current() {
  Require(current != nullptr, "no engine Runtime exists");
  return *current;
}

Scheduler::Scheduler() { current = this; }

Scheduler::~Scheduler() {
  StopEverything();
  current = nullptr;
}

RoutineHandle Scheduler::Start(const void* owner, Routine routine) {
  if (routine.done()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = _nextId++;
  task->owner = owner;
  task->leaf = routine._handle;
  routine._handle.promise().task = task.get();
  task->top = std::move(routine);
  RoutineTask& started = *task;
  _tasks.push_back(std::move(task));
  Run(started);
  if (started.stopped) return {};
  return RoutineHandle(started.id);
}

void Scheduler::Run(RoutineTask& task) {
  const bool wasRunning = std::exchange(task.running, true);
  task.leaf.resume();
  task.running = wasRunning;
  if (!task.leaf) task.stopped = true;
  // A routine that stopped itself (or its owner) while running is freed now that it has returned.
  if (task.stopped && !task.running) task.top = Routine{};
}

void Scheduler::Stop(const RoutineHandle& handle) {
  if (!handle) return;
  for (auto& task : _tasks) {
    if (task->id == handle._id && !task->stopped) {
      task->stopped = true;
      if (!task->running) task->top = Routine{};
    }
  }
}

void Scheduler::StopAll(const void* owner) {
  for (auto& task : _tasks) {
    if (task->owner == owner && !task->stopped) {
      task->stopped = true;
      if (!task->running) task->top = Routine{};
    }
  }
}

void Scheduler::StopEverything() { _tasks.clear(); }

bool Scheduler::IsDue(const Wait& wait) const {
  if (Time::frameCount() <= wait.beganFrame) return false;
  switch (wait.kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::ScaledTime: return Time::scaledTicks() >= wait.until;
    case Wait::Kind::RealTime: return Time::realTicks() >= wait.until;
    case Wait::Kind::Until: return wait.predicate();
  }
  return false;
}

void Scheduler::ResumeDue() {
  // Routines started while resuming are appended and begin their waits in this frame, so they are not due.
  for (std::size_t i = 0; i < _tasks.size(); ++i) {
    RoutineTask& task = *_tasks[i];
    if (task.stopped || task.running || !IsDue(task.wait)) continue;
    Run(task);
  }
  Collect();
}

void Scheduler::Collect() {
  std::erase_if(_tasks, [](const std::unique_ptr<RoutineTask>& task) { return task->stopped && !task->running; });
}

bool Scheduler::IsRunning(const RoutineHandle& handle) const {
  return std::any_of(_tasks.begin(), _tasks.end(),
                     [&](const auto& task) { return task->id == handle._id && !task->stopped; });
}

std::size_t Scheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_tasks.begin(), _tasks.end(), [](const auto& task) { return !task->stopped; }));
}

}  // namespace Engine
