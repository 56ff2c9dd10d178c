#pragma once
#include <filesystem>

#include "services/cloud/CloudAuth.h"
#include "services/cloud/CloudFaults.h"
#include "services/cloud/EmbeddedCloud.h"
#include "services/cloud/SqliteCloudDatabase.h"

namespace Services {

// The cloud services of a run: anonymous sign-in and the JSON database, both kept in one embedded file, and
// the faults injected into them. Destroying it finishes the queued operations and stops its thread.
class Cloud {
 public:
  static constexpr const char* FILE_NAME = "cloud.sqlite";

  // Keeps FILE_NAME in the data folder.
  Cloud();
  explicit Cloud(std::filesystem::path databaseFile);

  CloudFaults& faults() { return _faults; }
  CloudAuth& auth() { return _auth; }
  CloudDatabase& database() { return _database; }

  // Stands in for a client library's check that its dependencies are present: completes at once with
  // status 0 (available).
  Pending<int> CheckDependencies() const;

  // Blocks until every operation started so far has run (see EmbeddedCloud::Settle). Headless runs call it
  // before each frame, so a frame's outcome never depends on how fast the machine answers.
  void Settle() { _embedded.Settle(); }

  // Whether the database file was found damaged in this run and a new one started from what could be read.
  bool ReplacedDamagedFile() const { return _embedded.ReplacedDamagedFile(); }

 private:
  CloudFaults _faults;
  EmbeddedCloud _embedded;
  SqliteCloudDatabase _database{_embedded};
  CloudAuth _auth{_embedded};
};

}  // namespace Services
