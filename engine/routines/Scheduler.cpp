/*
 * Keeps the started routines and resumes each one when its wait is over. Start lists a task twice,
 * in start order and under its owner, and runs it up to its first wait; ResumeDue then walks the
 * list once per call. Stopping a single task only marks it and frees its frames, and Collect
 * removes it from the list after the walk, so routines may stop themselves or others while they
 * run.
 */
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
  // The task lives on the heap, so this reference holds even when the first step starts more
  // routines and _tasks reallocates.
  RoutineTask& started = *task;
  _tasks.push_back(std::move(task));
  // Indexed before it runs, so a first step that stops its own owner's routines finds itself too.
  _byOwner[owner].push_back(&started);
  Run(started);
  if (started.stopped) return {};
  return RoutineHandle(started.id);
}

void Scheduler::Run(RoutineTask& task) {
  // While this flag is set, Halt leaves the frames alone; destroying a coroutine that is executing
  // is undefined behaviour.
  const bool wasRunning = std::exchange(task.running, true);
  task.leaf.resume();
  task.running = wasRunning;
  if (!task.leaf && !task.stopped) {
    task.stopped = true;
    Unindex(task);
  }
  // A routine that stopped itself (or its owner) while running is freed now that it has returned.
  if (task.stopped && !task.running) task.top = Routine{};
}

RoutineTask* Scheduler::Find(const RoutineHandle& handle) const {
  // Tasks stay in start order, which is the order of their ids.
  auto it = std::lower_bound(_tasks.begin(), _tasks.end(), handle._id,
                             [](const std::unique_ptr<RoutineTask>& task, std::uint64_t id) { return task->id < id; });
  // The search gives the first id not below the handle's: with ids 3, 5 and 8, a handle of 4 lands
  // on 5 and is turned away here.
  if (it == _tasks.end() || (*it)->id != handle._id || (*it)->stopped) return nullptr;
  return it->get();
}

void Scheduler::Halt(RoutineTask& task) {
  task.stopped = true;
  // Destroying the top frame also destroys the child routines held in it. The leaf then dangles,
  // so stopped must be checked before a task is resumed.
  if (!task.running) task.top = Routine{};
}

void Scheduler::Unindex(const RoutineTask& task) {
  auto entry = _byOwner.find(task.owner);
  if (entry == _byOwner.end()) return;
  std::erase(entry->second, &task);
  if (entry->second.empty()) _byOwner.erase(entry);
}

void Scheduler::Stop(const RoutineHandle& handle) {
  if (!handle) return;
  RoutineTask* task = Find(handle);
  if (!task) return;
  Unindex(*task);
  Halt(*task);
}

void Scheduler::StopAll(const void* owner) {
  auto entry = _byOwner.find(owner);
  if (entry == _byOwner.end()) return;
  // Taken out first: freeing a routine's frame may start or stop routines.
  const std::vector<RoutineTask*> stopping = std::move(entry->second);
  _byOwner.erase(entry);
  for (RoutineTask* task : stopping) Halt(*task);
}

void Scheduler::StopEverything() {
  _byOwner.clear();
  const std::vector<std::unique_ptr<RoutineTask>> ending = std::exchange(_tasks, {});
}

bool Scheduler::IsDue(const Wait& wait) const {
  // A wait begun in frame 10 is first looked at in frame 11, even one of 0 seconds, and its
  // predicate is not called before then.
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

bool Scheduler::IsRunning(const RoutineHandle& handle) const { return handle && Find(handle) != nullptr; }

std::size_t Scheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_tasks.begin(), _tasks.end(), [](const auto& task) { return !task->stopped; }));
}

}  // namespace Engine
