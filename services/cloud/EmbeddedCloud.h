#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "services/cloud/CloudWorker.h"
#include "services/cloud/Sqlite.h"
#include "services/pending/Pending.h"

namespace Services {

// The embedded cloud back end: one SQLite file (WAL journal, durable commits) worked on by one thread. Every
// operation runs on that thread in the order it was started, with the injected fault for its kind and path.
// A damaged file is set aside next to itself and a fresh one started; a file that cannot be opened at all
// makes every operation fault with the reason.
class EmbeddedCloud {
 public:
  EmbeddedCloud(std::filesystem::path file, const CloudFaults& faults);
  // Finishes the queued operations, cancels the ones held by a "never" fault and joins the thread.
  ~EmbeddedCloud();
  EmbeddedCloud(const EmbeddedCloud&) = delete;
  EmbeddedCloud& operator=(const EmbeddedCloud&) = delete;

  // Starts `work(connection) -> T` on the worker thread. The operation succeeds with what `work` gives and
  // faults with the text of what it throws. `work` must not refer to anything that may die before the
  // cloud does.
  template <class T, class Work>
  Pending<T> Run(CloudOperation operation, std::string_view path, Work work);

  // Blocks until every operation started so far has run: a delayed one is waited out, one held by a "never"
  // fault is not waited for.
  void Settle() { _worker.Settle(); }

 private:
  void Open();
  SqliteConnection& Connection();

  std::filesystem::path _file;
  std::unique_ptr<SqliteConnection> _connection;  // worker thread only
  std::string _openError;                         // worker thread only
  CloudWorker _worker;                            // last: its thread stops before the rest goes
};

template <class T, class Work>
Pending<T> EmbeddedCloud::Run(CloudOperation operation, std::string_view path, Work work) {
  return _worker.Run<T>(operation, path, [this, work = std::move(work)]() mutable { return work(Connection()); });
}

}  // namespace Services
