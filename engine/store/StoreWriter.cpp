/*
 * Writes store texts durably on a worker, so the caller goes on at once; a failure is logged there
 * and remembered for `Flush`.
 */
#include "engine/store/StoreWriter.h"

#include <optional>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/DurableFile.h"

namespace Engine {

void StoreWriter::Write(std::filesystem::path file, std::string text) {
  const std::string key = file.string();
  _worker.PostReplacing(key, [this, file = std::move(file), text = std::move(text)] {
    const std::optional<std::string> failed = WriteFileDurably(file, text, 0644);
    if (!failed) return;
    Log::Error("local store was not written (" + *failed + "); the change is kept in memory only");
    _failed = true;
  });
}

bool StoreWriter::Flush() {
  _worker.Drain();
  // Reads and clears the flag in one step, so a failure is reported by one `Flush` only.
  return !_failed.exchange(false);
}

}  // namespace Engine
