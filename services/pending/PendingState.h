#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Services {

enum class PendingStatus { Running, Succeeded, Faulted, Canceled };

namespace Detail {

// What an operation's producer and its handles share. The outcome is written once, under the lock, before
// `completed` is set; it never changes afterwards, so a reader that has seen `completed` needs no lock.
class PendingState {
 public:
  bool IsCompleted() const { return _completed.load(std::memory_order_acquire); }
  PendingStatus Status() const { return IsCompleted() ? _status : PendingStatus::Running; }
  const std::string& Error() const { return IsCompleted() ? _error : NO_ERROR; }
  bool IsLasting() const { return IsCompleted() && _lasting; }

  // Runs `handler` when the operation completes, on the completing thread; at once when it already has.
  // Handlers run in the order they were attached.
  void OnCompleted(std::function<void()> handler);
  // Blocks the calling thread until the operation has completed.
  void Wait() const;

 protected:
  // The first completion wins: `store` writes the value, then the status is published and the handlers run.
  // Later completions do nothing and give false.
  template <class Store>
  bool Complete(PendingStatus status, std::string error, bool lasting, Store&& store) {
    std::vector<std::function<void()>> handlers;
    {
      std::lock_guard lock(_mutex);
      if (_completed.load(std::memory_order_relaxed)) return false;
      store();
      _status = status;
      _error = std::move(error);
      _lasting = lasting;
      handlers.swap(_handlers);
      _completed.store(true, std::memory_order_release);
    }
    _done.notify_all();
    for (auto& handler : handlers) handler();
    return true;
  }

 private:
  static inline const std::string NO_ERROR;
  mutable std::mutex _mutex;
  mutable std::condition_variable _done;
  std::atomic<bool> _completed{false};
  PendingStatus _status = PendingStatus::Running;
  std::string _error;
  bool _lasting = false;
  std::vector<std::function<void()>> _handlers;
};

template <class T>
class ValueState : public PendingState {
 public:
  bool Succeed(T value) {
    return Complete(PendingStatus::Succeeded, {}, false, [&] { _value.emplace(std::move(value)); });
  }
  bool Fail(PendingStatus status, std::string error, bool lasting) {
    return Complete(status, std::move(error), lasting, [] {});
  }
  // Only after a successful completion.
  const T& Value() const { return *_value; }

 private:
  std::optional<T> _value;
};

template <>
class ValueState<void> : public PendingState {
 public:
  bool Succeed() {
    return Complete(PendingStatus::Succeeded, {}, false, [] {});
  }
  bool Fail(PendingStatus status, std::string error, bool lasting) {
    return Complete(status, std::move(error), lasting, [] {});
  }
};

}  // namespace Detail
}  // namespace Services
