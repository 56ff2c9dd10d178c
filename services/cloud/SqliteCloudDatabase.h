#pragma once
#include "services/cloud/CloudDatabase.h"
#include "services/cloud/EmbeddedCloud.h"

namespace Services {

// The embedded cloud database: the tree kept as one row per scalar leaf (path, JSON text of the value) in the
// embedded cloud's file. A write replaces the subtree and any non-object value above it, an update does so for each
// of its locations, in one durable transaction; a read gathers the leaves at and below the path.
class SqliteCloudDatabase : public CloudDatabase {
 public:
  explicit SqliteCloudDatabase(EmbeddedCloud& cloud) : _cloud(cloud) {}

  Pending<void> Set(std::string path, DatabaseValue value) override;
  Pending<void> Update(std::vector<DatabaseWrite> writes) override;
  Pending<DataSnapshot> Get(std::string path) override;

 private:
  EmbeddedCloud& _cloud;
};

}  // namespace Services
