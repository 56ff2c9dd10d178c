#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/routines/Routine.h"
#include "services/pending/PendingState.h"

namespace Services {

template <class T>
class Promise;

// A failure that trying again cannot mend (refused input, a right the caller lacks), as opposed to one that may pass
// (no network, a server that is down). Thrown by an operation's work; the operation faults as lasting.
class LastingFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A handle to an operation that completes once: succeeded, faulted (with an error text) or cancelled.
// Copies share the operation. The operation may complete on any thread; reading it is safe from any thread.
class AnyPending {
 public:
  bool IsCompleted() const { return _state->IsCompleted(); }
  bool IsSucceeded() const { return Status() == PendingStatus::Succeeded; }
  bool IsFaulted() const { return Status() == PendingStatus::Faulted; }
  bool IsCanceled() const { return Status() == PendingStatus::Canceled; }
  PendingStatus Status() const { return _state->Status(); }
  // The fault's text; empty unless the operation faulted.
  const std::string& Error() const { return _state->Error(); }
  // Whether it faulted in a way that trying again cannot mend (see LastingFault).
  bool IsLastingFault() const { return IsFaulted() && _state->IsLasting(); }
  // Runs `handler` when the operation completes, on the completing thread, or at once when it already has.
  void OnCompleted(std::function<void()> handler) const { _state->OnCompleted(std::move(handler)); }
  // Blocks the calling thread until the operation completes (tools and tests; a routine uses `co_await`).
  // Never from a handler running on the thread that is to complete the operation.
  void Wait() const { _state->Wait(); }

  // `co_await pending;` inside a routine goes on at once when the operation has already completed; otherwise it
  // resumes on the main thread, in the first later frame in which the operation has completed.
  Engine::WaitAwaiter operator co_await() const;

 protected:
  explicit AnyPending(std::shared_ptr<Detail::PendingState> state) : _state(std::move(state)) {}
  std::shared_ptr<Detail::PendingState> _state;
};

// An operation giving a `T` when it succeeds (`Pending<void>` gives nothing). Made by a `Promise<T>`.
template <class T = void>
class Pending : public AnyPending {
 public:
  // The value of a succeeded operation; throws std::logic_error when it has not succeeded.
  template <class U = T>
    requires(!std::is_void_v<U>)
  const U& Result() const {
    if (!IsSucceeded()) throw std::logic_error("the result of an operation that has not succeeded was read");
    return State().Value();
  }

  // Attaches `handler(const Pending<T>&)`, run when this operation completes (on the completing thread, or at
  // once when it already has). The returned operation succeeds with the handler's result when the handler has
  // finished, or faults with the text of an exception the handler threw.
  template <class Handler>
  auto ContinueWith(Handler handler) const -> Pending<std::invoke_result_t<Handler&, const Pending<T>&>> {
    using Next = std::invoke_result_t<Handler&, const Pending<T>&>;
    Promise<Next> next;
    // A weak link: a handler kept inside the state must not keep the state alive.
    std::weak_ptr<Detail::ValueState<T>> weak = TypedState();
    _state->OnCompleted([weak, next, handler = std::move(handler)]() mutable {
      const Pending<T> self(weak.lock());  // alive: the completing side holds it
      next.SetFrom([&] { return handler(self); });
    });
    return next.GetPending();
  }

 private:
  friend class Promise<T>;
  explicit Pending(std::shared_ptr<Detail::ValueState<T>> state) : AnyPending(std::move(state)) {}
  std::shared_ptr<Detail::ValueState<T>> TypedState() const {
    return std::static_pointer_cast<Detail::ValueState<T>>(_state);
  }
  const Detail::ValueState<T>& State() const { return static_cast<const Detail::ValueState<T>&>(*_state); }
};

// The producer side of a `Pending<T>`. Copies complete the same operation; the first completion wins and
// later ones are ignored (each setter gives whether it completed the operation).
template <class T = void>
class Promise {
 public:
  Promise() : _state(std::make_shared<Detail::ValueState<T>>()) {}

  Pending<T> GetPending() const { return Pending<T>(_state); }

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool SetResult(U value) const {
    return _state->Succeed(std::move(value));
  }
  template <class U = T>
    requires std::is_void_v<U>
  bool SetResult() const {
    return _state->Succeed();
  }
  bool SetFault(std::string error, bool lasting = false) const {
    return _state->Fail(PendingStatus::Faulted, std::move(error), lasting);
  }
  bool SetCanceled() const { return _state->Fail(PendingStatus::Canceled, {}, false); }

  // Runs `work` and completes with what it returns, or faults with the text of the exception it throws (as lasting for
  // a LastingFault).
  template <class Work>
  bool SetFrom(Work&& work) const {
    try {
      if constexpr (std::is_void_v<T>) {
        work();
      } else {
        return SetResult(work());
      }
    } catch (const LastingFault& error) {
      return SetFault(error.what(), true);
    } catch (const std::exception& error) {
      return SetFault(error.what());
    } catch (...) {
      return SetFault("unknown error");
    }
    if constexpr (std::is_void_v<T>) return SetResult();
  }

 private:
  std::shared_ptr<Detail::ValueState<T>> _state;
};

}  // namespace Services
