#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/cloud/CloudWorker.h"
#include "services/cloud/Sqlite.h"
#include "services/pending/Pending.h"

namespace Services {

// The embedded cloud back end: one SQLite file (WAL journal, durable commits) worked on by one thread. Every
// operation runs on that thread in the order it was started, with the injected fault for its kind and path.
// A damaged file (found when it is opened, or by an operation) is set aside next to itself and a fresh one
// started with every value SQLite can still read from it; a file that cannot be opened at all makes every
// operation fault with the reason. Opened read-only, it never changes the file (nor creates it): writes fault, and
// damage is only reported.
class EmbeddedCloud {
 public:
  EmbeddedCloud(std::filesystem::path file, const CloudFaults& faults,
                SqliteConnection::Mode mode = SqliteConnection::Mode::ReadWrite);
  // Finishes the queued operations, cancels the ones held by a "never" fault and joins the thread.
  ~EmbeddedCloud();
  EmbeddedCloud(const EmbeddedCloud&) = delete;
  EmbeddedCloud& operator=(const EmbeddedCloud&) = delete;

  // Starts `work(connection) -> T` on the worker thread, with the injected fault for its kind at `paths`. The operation
  // succeeds with what `work` gives and faults with the text of what it throws. `work` must not refer to anything that
  // may die before the cloud does.
  template <class T, class Work>
  Pending<T> Run(CloudOperation operation, const std::vector<std::string>& paths, Work work);

  // Blocks until every operation started so far has run: a delayed one is waited out, one held by a "never"
  // fault is not waited for.
  void Settle() { _worker.Settle(); }
  bool SettleFor(std::chrono::milliseconds most) { return _worker.SettleFor(most); }

  // Whether this run found its file damaged and started a new one; known once any operation has completed.
  bool ReplacedDamagedFile() const { return _replacedDamagedFile; }

 private:
  void Open();
  // Sets the damaged file aside and starts a fresh one with what can be recovered from it.
  void Replace(const std::string& why);
  SqliteConnection& Connection();
  // Runs `work` on the connection; when the file turns out damaged, replaces it and runs `work` once more.
  template <class Work>
  auto OnSoundFile(Work& work);

  std::filesystem::path _file;
  SqliteConnection::Mode _mode;
  std::unique_ptr<SqliteConnection> _connection;  // worker thread only
  std::string _openError;                         // worker thread only
  std::atomic<bool> _replacedDamagedFile = false;
  CloudWorker _worker;  // last: its thread stops before the rest goes
};

template <class Work>
auto EmbeddedCloud::OnSoundFile(Work& work) {
  try {
    return work(Connection());
  } catch (const SqliteError& error) {
    if (!error.IsDamage() || _mode == SqliteConnection::Mode::ReadOnly) throw;
    Replace(error.what());
  }
  return work(Connection());
}

template <class T, class Work>
Pending<T> EmbeddedCloud::Run(CloudOperation operation, const std::vector<std::string>& paths, Work work) {
  return _worker.Run<T>(operation, paths, [this, work = std::move(work)]() mutable { return OnSoundFile(work); });
}

}  // namespace Services
