#pragma once
#include <memory>
#include <string>

#include "services/cloud/Cloud.h"
#include "tests/support/TempDataFolder.h"

namespace Services::Testing {

using Engine::Json;

// A cloud on a fresh file in a fresh data folder, with helpers that wait for each operation.
class CloudTest : public ::testing::Test {
 protected:

  // The location at `path`; "" is the root.
  DatabaseReference At(const std::string& path) {
    return path.empty() ? cloud->database().Root() : cloud->database().Root().Child(path);
  }
  static Pending<void> Done(Pending<void> operation) {
    operation.Wait();
    return operation;
  }
  // The value at `path` (null when absent); fails the test when the read does not succeed.
  Json Read(const std::string& path) { return Snapshot(path).Value(); }
  DataSnapshot Snapshot(const std::string& path) {
    Pending<DataSnapshot> read = At(path).Get();
    read.Wait();
    EXPECT_TRUE(read.IsSucceeded()) << path << ": " << read.Error();
    return read.IsSucceeded() ? read.Result() : DataSnapshot();
  }
  Json ReadAll() { return Read(""); }
  void WriteJson(const std::string& path, const std::string& json) {
    Pending<void> write = Done(At(path).SetRawJson(json));
    ASSERT_TRUE(write.IsSucceeded()) << path << ": " << write.Error();
  }
  void Reopen() {
    cloud.reset();
    cloud = std::make_unique<Cloud>(file);
  }

  Engine::Testing::TempDataFolder folder;
  std::filesystem::path file = folder.path() / Cloud::FILE_NAME;
  std::unique_ptr<Cloud> cloud = std::make_unique<Cloud>(file);
};

}  // namespace Services::Testing
