#pragma once
#include <atomic>
#include <filesystem>
#include <string>

#include "engine/worker/SerialWorker.h"

namespace Engine {

// Writes the local store's file durably on a worker thread of its own, so the caller does not wait for the disk.
// Writes land in the order asked; one asked while an earlier write of the same file still waits replaces it, since
// only the latest text matters. A write that fails is logged. Going away, the writer finishes every write asked for.
class StoreWriter {
 public:
  void Write(std::filesystem::path file, std::string text);
  // Waits until every write asked for so far has landed; false when one of them failed since the last `Flush`.
  bool Flush();

 private:
  std::atomic<bool> _failed = false;
  SerialWorker _worker;  // last: its thread stops before the rest goes
};

}  // namespace Engine
