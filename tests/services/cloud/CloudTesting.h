#pragma once
#include <memory>
#include <string>

#include "services/cloud/Cloud.h"
#include "services/cloud/RemoteCloud.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestServer.h"

namespace Services::Testing {

using Engine::Json;

enum class Backend { Embedded, Server };
inline void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::Embedded ? "embedded" : "server"); }

// A cloud on a fresh file in a fresh data folder, or on the test profile server with a fresh account, with
// helpers that wait for each operation. On the server the helpers work below the account's own profile node,
// the one place an account may write, so the same tree tests run on both.
class CloudTest : public ::testing::Test {
 protected:
  virtual Backend backend() const { return Backend::Embedded; }

  void SetUp() override {
    if (backend() == Backend::Embedded) {
      cloud = std::make_unique<Cloud>(file);
      return;
    }
    OpenRemote();
    Pending<CloudUser> signIn = remote->SignInAnonymously();
    signIn.Wait();
    ASSERT_TRUE(signIn.IsSucceeded()) << signIn.Error();
    base = "users/" + signIn.Result().userId;
  }

  CloudDatabase& Database() { return cloud ? cloud->database() : remote->database(); }
  CloudFaults& Faults() { return cloud ? cloud->faults() : remote->faults(); }
  // Where the helpers' paths start: the root, or the account's profile node on the server.
  DatabaseReference Base() { return base.empty() ? Database().Root() : Database().Root().Child(base); }
  // The location at `path` below Base(); "" is Base() itself.
  DatabaseReference At(const std::string& path) { return path.empty() ? Base() : Base().Child(path); }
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
  // Closes the cloud and opens it again on the same file or account.
  void Reopen() {
    if (!cloud) return OpenRemote();
    cloud.reset();
    cloud = std::make_unique<Cloud>(file);
  }

  Engine::Testing::TempDataFolder folder;
  std::filesystem::path file = folder.path() / Cloud::FILE_NAME;
  std::unique_ptr<Cloud> cloud;         // the embedded back end
  std::unique_ptr<RemoteCloud> remote;  // or the server's
  std::string base;

 private:
  void OpenRemote() {
    remote.reset();
    remote = std::make_unique<RemoteCloud>(Server::Testing::TestServer::Shared().url(),
                                           folder.path() / AccountFile::FILE_NAME);
  }
};

// The same cases on every back end.
class AnyCloudTest : public CloudTest, public ::testing::WithParamInterface<Backend> {
 protected:
  Backend backend() const override { return GetParam(); }
};

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Embedded ? "Embedded" : "Server";
}

}  // namespace Services::Testing
