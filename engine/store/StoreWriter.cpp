/*
 * Passes file texts from callers to one worker thread through a queue guarded by `_mutex`. One
 * condition variable serves both directions: callers signal new jobs or stopping, and the worker
 * signals each finished job to waiting flushes. The disk write runs with the lock released, so
 * queuing does not wait for it.
 */
#include "engine/store/StoreWriter.h"

#include <optional>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/DurableFile.h"

namespace Engine {

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _changed.notify_all();
  if (_worker.joinable()) _worker.join();
}

void StoreWriter::Write(std::filesystem::path file, std::string text) {
  {
    std::lock_guard lock(_mutex);
    // Only the newest waiting job may be replaced: with files A and B waiting, a new text for A
    // queues third, which keeps the order.
    if (!_waiting.empty() && _waiting.back().file == file) {
      _waiting.back().text = std::move(text);
    } else {
      _waiting.push_back(Job{std::move(file), std::move(text)});
    }
    if (!_worker.joinable()) _worker = std::thread(&StoreWriter::Work, this);
  }
  _changed.notify_all();
}

bool StoreWriter::Flush() {
  std::unique_lock lock(_mutex);
  // An empty queue is not enough, since the last job leaves it before it is written.
  _changed.wait(lock, [this] { return _waiting.empty() && !_writing; });
  return !std::exchange(_failed, false);
}

void StoreWriter::Work() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _changed.wait(lock, [this] { return !_waiting.empty() || _stopping; });
    if (_waiting.empty()) return;  // stopping, with everything written
    const Job job = std::move(_waiting.front());
    _waiting.pop_front();
    _writing = true;
    lock.unlock();
    const std::optional<std::string> failed = WriteFileDurably(job.file, job.text, 0644);
    if (failed) Log::Error("local store was not written (" + *failed + "); the change is kept in memory only");
    lock.lock();
    _writing = false;
    _failed = _failed || failed.has_value();
    _changed.notify_all();
  }
}

}  // namespace Engine
