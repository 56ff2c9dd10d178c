#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

// Writes the local store's file durably on a worker thread of its own, so the caller does not wait for the disk.
// Writes land in the order asked; one asked while an earlier write of the same file still waits replaces it, since
// only the latest text matters. A write that fails is logged. The worker starts with the first write; going away,
// the writer finishes every write asked for.
class StoreWriter {
 public:
  StoreWriter() = default;
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  void Write(std::filesystem::path file, std::string text);
  // Waits until every write asked for so far has landed; false when one of them failed since the last `Flush`.
  bool Flush();

 private:
  struct Job {
    std::filesystem::path file;
    std::string text;
  };
  void Work();

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Job> _waiting;
  bool _writing = false;  // the worker holds a job taken from `_waiting`
  bool _failed = false;
  bool _stopping = false;
  std::thread _worker;
};

}  // namespace Engine
