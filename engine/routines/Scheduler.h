#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routines/Routine.h"

namespace Engine {

// One started routine and the chain of routines it awaits.
struct RoutineTask {
  std::uint64_t id = 0;
  const void* owner = nullptr;
  Routine top;
  Routine::Handle leaf;  // the innermost routine of the chain, the one that waits
  Wait wait;
  bool running = false;
  bool stopped = false;
};

// Runs the routines of the whole engine in the order they were started. Each routine belongs to an owner
// (a behaviour); stopping the owner's routines stops whole chains and frees their frames, and costs what it stops:
// the running routines are also kept by owner.
class Scheduler {
 public:
  static Scheduler& Current();

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine's first step at once; returns an empty handle when the routine ended in it.
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const void* owner);
  // Stops and frees every routine (the run is over).
  void StopEverything();
  // Resumes every routine whose wait is over (frame step 5).
  void ResumeDue();
  bool IsRunning(const RoutineHandle& handle) const;
  // Headless runs hand in a step that finishes the work of other threads started so far (the cloud's operations);
  // an await of an operation runs it before it decides whether the operation has completed, so whether a routine
  // goes on in a frame never depends on the machine's speed. The window hands in one that waits a few
  // milliseconds at most, so an answer that comes that fast costs no frame.
  void SetSettle(std::function<void()> settle) { _settle = std::move(settle); }
  void Settle() const {
    if (_settle) _settle();
  }
  std::size_t Count() const;

 private:
  void Run(RoutineTask& task);
  // The task of a handle, unless it has stopped.
  RoutineTask* Find(const RoutineHandle& handle) const;
  // Marks a task stopped and frees its routines unless they are running (then `Run` frees them on return).
  void Halt(RoutineTask& task);
  void Unindex(const RoutineTask& task);
  void Collect();
  bool IsDue(const Wait& wait) const;

  std::vector<std::unique_ptr<RoutineTask>> _tasks;                     // in start order
  std::unordered_map<const void*, std::vector<RoutineTask*>> _byOwner;  // the tasks not stopped, by owner
  std::uint64_t _nextId = 1;
  std::function<void()> _settle;
};

}  // namespace Engine
