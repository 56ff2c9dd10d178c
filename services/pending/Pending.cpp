/*
 * Attaches handlers to a shared operation, blocks threads on it and lets routines await it.
 */
#include "services/pending/Pending.h"

namespace Services {

namespace Detail {

void PendingState::OnCompleted(std::function<void()> handler) {
  {
    std::lock_guard lock(_mutex);
    if (!_completed.load(std::memory_order_relaxed)) {
      _handlers.push_back(std::move(handler));
      return;
    }
  }
  // Runs after the lock is released, so the handler may use this state again without deadlock.
  handler();
}

void PendingState::Wait() const {
  std::unique_lock lock(_mutex);
  _done.wait(lock, [this] { return _completed.load(std::memory_order_relaxed); });
}

}  // namespace Detail

Engine::WaitAwaiter AnyPending::operator co_await() const {
  // The captured copy keeps the state alive even when the awaited handle is gone.
  return Engine::WaitForCompletion([state = _state] { return state->IsCompleted(); });
}

}  // namespace Services
