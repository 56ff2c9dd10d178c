#pragma once
#include <filesystem>

#include "services/cloud/CloudAuth.h"
#include "services/cloud/CloudFaults.h"
#include "services/cloud/CloudServices.h"
#include "services/cloud/EmbeddedCloud.h"
#include "services/cloud/SqliteCloudDatabase.h"

namespace Services {

// The cloud services of a run: anonymous sign-in and the JSON database, both kept in one embedded file, and
// the faults injected into them. Destroying it finishes the queued operations and stops its thread.
class Cloud final : public CloudServices {
 public:
  static constexpr const char* FILE_NAME = "cloud.sqlite";

  // Keeps FILE_NAME in the data folder.
  Cloud();
  // ReadOnly: for what only reads; see EmbeddedCloud.
  explicit Cloud(std::filesystem::path databaseFile, SqliteConnection::Mode mode = SqliteConnection::Mode::ReadWrite);

  CloudFaults& faults() { return _faults; }
  CloudAuth& auth() { return _auth; }

  Pending<CloudUser> SignInAnonymously() override { return _auth.SignInAnonymously(); }
  CloudDatabase& database() override { return _database; }
  // See EmbeddedCloud::Settle.
  void Settle() override { _embedded.Settle(); }
  bool SettleFor(std::chrono::milliseconds most) override { return _embedded.SettleFor(most); }

  // See EmbeddedCloud::ReplacedDamagedFile.
  bool ReplacedDamagedFile() const override { return _embedded.ReplacedDamagedFile(); }

 private:
  CloudFaults _faults;
  EmbeddedCloud _embedded;
  SqliteCloudDatabase _database{_embedded};
  CloudAuth _auth{_embedded};
};

}  // namespace Services
