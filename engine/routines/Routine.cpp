/*
 * Passes control between a routine, the routines it awaits and the scheduler. The task's leaf
 * names the coroutine to resume next: awaiting a child moves it down the chain, the child's end
 * moves it back up, and a wait stores its condition beside it. An empty leaf tells Scheduler::Run
 * that the whole chain has ended.
 */
#include "engine/routines/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/routines/Scheduler.h"
#include "engine/time/Time.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  RoutineTask* task = parent.promise().task;
  // The child joins the parent's task, so waits at any depth reach the same task.
  child.promise().task = task;
  child.promise().parent = parent;
  task->leaf = child;
  return child;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  if (promise.parent) {
    promise.task->leaf = promise.parent;
    return promise.parent;
  }
  promise.task->leaf = {};
  // With no parent left, control returns to whoever called resume, which is Scheduler::Run.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  std::fputs("routine: unhandled exception\n", stderr);
  std::terminate();
}

void WaitAwaiter::await_suspend(Routine::Handle self) noexcept {
  RoutineTask* task = self.promise().task;
  task->leaf = self;
  task->wait = std::move(wait);
  task->wait.beganFrame = Time::frameCount();
}

WaitAwaiter WaitForSeconds(float seconds) {
  // The deadline counts from this call, not from the later co_await.
  return WaitAwaiter{Wait{Wait::Kind::ScaledTime, Time::scaledTicks() + FloatSecondsToTicks(seconds), {}, 0}};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return WaitAwaiter{Wait{Wait::Kind::RealTime, Time::realTicks() + FloatSecondsToTicks(seconds), {}, 0}};
}

WaitAwaiter NextFrame() { return WaitAwaiter{Wait{Wait::Kind::NextFrame, 0, {}, 0}}; }

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return WaitAwaiter{Wait{Wait::Kind::Until, 0, std::move(predicate), 0}};
}

WaitAwaiter WaitForCompletion(std::function<bool()> isCompleted) {
  if (!isCompleted()) Scheduler::Current().Settle();
  const bool ready = isCompleted();
  return WaitAwaiter{Wait{Wait::Kind::Until, 0, std::move(isCompleted), 0}, ready};
}

}  // namespace Engine
