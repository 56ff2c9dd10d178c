/*
 * Joins the thread, then cancels held operations outside the lock; a Hold arriving after closing
 * cancels at once, so no operation stays pending forever.
 */
#include "services/cloud/CloudWorker.h"

namespace Services {

void CloudWorker::Stop() {
  _worker.Stop();
  std::vector<std::function<void()>> held;
  {
    std::lock_guard lock(_heldMutex);
    _closed = true;
    held.swap(_held);
  }
  for (auto& cancel : held) cancel();
}

void CloudWorker::Hold(std::function<void()> cancel) {
  {
    std::lock_guard lock(_heldMutex);
    if (!_closed) {
      _held.push_back(std::move(cancel));
      return;
    }
  }
  cancel();
}

}  // namespace Services
