#pragma once
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/worker/SerialWorker.h"
#include "services/cloud/CloudFaults.h"
#include "services/pending/Pending.h"

namespace Services {

// The thread a cloud back end works on: every operation runs there in the order it was started, with the
// injected fault for its kind and path. Shared by the embedded and the remote back end.
class CloudWorker {
 public:
  explicit CloudWorker(const CloudFaults& faults) : _faults(faults) {}
  ~CloudWorker() { Stop(); }
  CloudWorker(const CloudWorker&) = delete;
  CloudWorker& operator=(const CloudWorker&) = delete;

  // Starts `work() -> T` on the thread, with the injected fault for its kind at `paths` (those it touches). The
  // operation succeeds with what `work` gives and faults with the text of what it throws.
  template <class T, class Work>
  Pending<T> Run(CloudOperation operation, const std::vector<std::string>& paths, Work work);
  // Queues a job of the back end's own (opening its storage) ahead of the operations started after it.
  void Post(std::function<void()> job) { _worker.Post(std::move(job)); }

  // Blocks until every operation started so far has run: a delayed one is waited out, one held by a "never"
  // fault is not waited for.
  void Settle() { _worker.Drain(); }
  // The same for at most `most`: whether everything started so far has run by then.
  bool SettleFor(std::chrono::milliseconds most) { return _worker.DrainFor(most); }
  // Finishes the queued operations, cancels the ones held by a "never" fault and joins the thread.
  void Stop();

 private:
  // Keeps an operation that never completes, so Stop can cancel it.
  void Hold(std::function<void()> cancel);

  const CloudFaults& _faults;
  std::mutex _heldMutex;
  std::vector<std::function<void()>> _held;
  bool _closed = false;
  Engine::SerialWorker _worker;  // last: its thread stops before the rest goes
};

template <class T, class Work>
Pending<T> CloudWorker::Run(CloudOperation operation, const std::vector<std::string>& paths, Work work) {
  using Kind = FaultAction::Kind;
  Promise<T> promise;
  const std::optional<FaultAction> fault = _faults.For(operation, paths);
  if (fault && fault->kind == Kind::Never) {
    Hold([promise] { promise.SetCanceled(); });
    return promise.GetPending();
  }
  Engine::SerialWorker::Clock::time_point notBefore{};
  if (fault && fault->kind == Kind::Delay)
    notBefore = Engine::SerialWorker::Clock::now() + std::chrono::milliseconds(fault->delayMs);
  const bool started = _worker.Post(
      [promise, fault, work = std::move(work)]() mutable {
        if (fault && fault->kind == Kind::Fault) {
          promise.SetFault(fault->error);
        } else if (fault && fault->kind == Kind::Cancel) {
          promise.SetCanceled();
        } else {
          promise.SetFrom(work);
        }
      },
      notBefore);
  if (!started) promise.SetCanceled();
  return promise.GetPending();
}

}  // namespace Services
