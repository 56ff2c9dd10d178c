#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "services/cloud/AccountFile.h"
#include "services/cloud/CloudDatabase.h"
#include "services/cloud/CloudFaults.h"
#include "services/cloud/CloudServices.h"
#include "services/cloud/CloudWorker.h"
#include "services/cloud/RemoteSession.h"

namespace Services {

// The cloud services on a profile server: the account is made by the server at the first sign-in and kept in
// the data folder (AccountFile), the tree is read and written over HTTP. Requests run one at a time on a worker
// thread, in the order they were started, each with a time limit, so a server that is down makes the operation
// fault (or, with a "never" fault injected, never complete) and the game shows its lost-connection screen.
class RemoteCloud final : public CloudServices {
 public:
  // Throws std::invalid_argument for an address RemoteSession refuses.
  RemoteCloud(const std::string& url, std::filesystem::path accountFile);
  ~RemoteCloud() override;

  CloudFaults& faults() { return _faults; }
  CloudDatabase& database() override { return *_database; }
  // Signs in with the account kept in the data folder, or makes one on the server and keeps it.
  Pending<CloudUser> SignInAnonymously() override;
  // The account file's entry for this server is set aside with the file (the other servers' kept).
  Pending<void> ForgetAccount() override;
  void Settle() override { _worker.Settle(); }
  bool SettleFor(std::chrono::milliseconds most) override { return _worker.SettleFor(most); }

 private:
  class Database;
  // The session, signed in with the kept account (worker thread only); throws when there is none yet.
  RemoteSession& SignedIn();
  // The account kept in the data folder for this server; nothing when there is none (worker thread only).
  std::optional<RemoteAccount> KeptAccount() const;
  // Signs the session in with `account`'s token (worker thread only).
  void Use(const RemoteAccount& account);

  CloudFaults _faults;
  AccountFile _accountFile;
  RemoteSession _session;  // worker thread only
  bool _signedIn = false;  // worker thread only
  std::unique_ptr<CloudDatabase> _database;
  CloudWorker _worker;  // last: its thread stops before the rest goes
};

}  // namespace Services
