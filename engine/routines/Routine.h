#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/time/Clock.h"

namespace Engine {

class Scheduler;
struct RoutineTask;

// A timed routine: a coroutine that returns `Routine` and waits with `co_await WaitForSeconds(s)`,
// `WaitForSecondsRealtime(s)`, `NextFrame()`, `WaitUntil(predicate)`, `WaitForCompletion(isCompleted)` or
// `co_await AnotherRoutine()`.
// Start it on a behaviour with `StartCoroutine`, which runs its first step at once. A `Routine` owns its
// coroutine frame and is move-only; destroying it destroys the frame and any routine it awaits.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;  // an empty routine: starting it does nothing
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // `co_await child` inside a routine: runs the child's first step at once and resumes the awaiting routine
  // when the child has run to its end.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{_handle}; }

  bool done() const { return !_handle || _handle.done(); }

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// What a suspended routine waits for.
struct Wait {
  enum class Kind { NextFrame, ScaledTime, RealTime, Until };
  Kind kind = Kind::NextFrame;
  Ticks until = 0;                  // for the two time kinds: the tick value to reach
  std::function<bool()> predicate;  // for Until
  int beganFrame = 0;               // a wait never ends in the frame it began
};

struct Routine::promise_type {
  RoutineTask* task = nullptr;
  Handle parent;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;
};

// The waits. Each is an awaitable usable only inside a `Routine`.
struct WaitAwaiter {
  Wait wait;
  bool ready = false;  // what is awaited is already there: the routine goes on without suspending
  bool await_ready() const noexcept { return ready; }
  void await_suspend(Routine::Handle self) noexcept;
  void await_resume() const noexcept {}
};
// Resumes in the first later frame whose scaled time is at least now + seconds.
WaitAwaiter WaitForSeconds(float seconds);
// The same in real time: goes on while the time scale is 0.
WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the next frame.
WaitAwaiter NextFrame();
// Resumes in the first later frame in which the predicate holds (checked once per frame).
WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Waits for an operation to complete: goes on at once when `isCompleted` already holds, so a chain of steps whose
// answers are there runs in one frame; otherwise like WaitUntil (resumes in a later frame).
WaitAwaiter WaitForCompletion(std::function<bool()> isCompleted);

// Identifies one started routine, for `StopCoroutine`. Move-only: one place owns the right to stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineHandle&& other) noexcept : _id(std::exchange(other._id, 0)) {}
  RoutineHandle& operator=(RoutineHandle&& other) noexcept {
    _id = std::exchange(other._id, 0);
    return *this;
  }
  RoutineHandle(const RoutineHandle&) = delete;
  RoutineHandle& operator=(const RoutineHandle&) = delete;
  explicit operator bool() const { return _id != 0; }

 private:
  friend class Scheduler;
  explicit RoutineHandle(std::uint64_t id) : _id(id) {}
  std::uint64_t _id = 0;
};

}  // namespace Engine
