/*
 * Runs the server binary's import-profile command on data folders filled through the embedded
 * database. EmbeddedPlayer prepares a folder, Import runs the command in a process of its own, and
 * its exit code tells whether the profile was taken. A successful import is then checked by
 * signing in from the same folder with RemoteCloud and reading the profile back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "services/cloud/Cloud.h"
#include "services/cloud/RemoteCloud.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDataFolder.h"

namespace Server::Testing {
namespace {

using Engine::Json;

// A data folder of a game on the embedded database: its profile id in the local store, its profile in
// cloud.sqlite.
Json EmbeddedPlayer(const Engine::Testing::TempDataFolder& data, const std::string& id) {
  const Json profile =
      Json::parse(R"({"name": "Ravel", "gold": 700, "cards": [{"level": 3}], "registrationTime": 17})");
  Services::Cloud cloud(data.path() / Services::Cloud::FILE_NAME);
  Services::Pending<void> write = cloud.database().Root().Child("users/" + id).SetRawJson(profile.dump());
  write.Wait();
  EXPECT_TRUE(write.IsSucceeded()) << write.Error();
  Engine::LocalStore::SetString("UserId", id);
  // The import reads the folder from another process, so the id has to be on disk before it
  // starts.
  Engine::LocalStore::Flush();
  return profile;
}

int Import(const std::filesystem::path& folder, const std::string& url) {
  const std::string command = "VALDRENN_DATABASE='" + ClusterSetting("conninfo") + "' " + SERVER_BINARY +
                              " import-profile " + folder.string() + " " + url + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. WEXITSTATUS means something only after a
  // normal exit; anything else becomes -1, which no exit code (0 to 255) equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ImportProfile, APlayersProfileMovesFromTheEmbeddedDatabaseToTheServer) {
  ServerProcess server(ClusterSetting("conninfo"), "0");
  Engine::Testing::TempDataFolder data;
  // The random part keeps the id apart from profiles that other runs left in the same cluster.
  const std::string id = "Im" + NewSecret(5);
  const Json profile = EmbeddedPlayer(data, id);
  ASSERT_EQ(Import(data.path(), server.url), 0);

  // The game on that folder, given the server, signs in with the account the folder keeps and plays the profile.
  Services::RemoteCloud cloud(server.url, data.path() / Services::AccountFile::FILE_NAME);
  Services::Pending<Services::CloudUser> signIn = cloud.SignInAnonymously();
  signIn.Wait();
  ASSERT_TRUE(signIn.IsSucceeded()) << signIn.Error();
  Services::Pending<Services::DataSnapshot> read = cloud.database().Root().Child("users/" + id).Get();
  read.Wait();
  ASSERT_TRUE(read.IsSucceeded()) << read.Error();
  // nlohmann::json sorts members by name, so parsing both dumps into it takes their order out of
  // the comparison.
  EXPECT_EQ(nlohmann::json::parse(read.Result().Value().dump()), nlohmann::json::parse(profile.dump()))
      << "members by name, not in order";

  EXPECT_NE(Import(data.path(), server.url), 0) << "the folder keeps an account already";
}

TEST(ImportProfile, AProfileIdTheServerHoldsAlreadyIsRefusedAndLeavesNothing) {
  ServerProcess server(ClusterSetting("conninfo"), "0");
  Engine::Testing::TempDataFolder first;
  const std::string id = "Im" + NewSecret(5);
  EmbeddedPlayer(first, id);
  ASSERT_EQ(Import(first.path(), server.url), 0);

  Engine::Testing::TempDataFolder second;
  EmbeddedPlayer(second, id);
  EXPECT_NE(Import(second.path(), server.url), 0);
  EXPECT_FALSE(std::filesystem::exists(second.path() / Services::AccountFile::FILE_NAME));
  EXPECT_NE(Import(second.path(), "http://192.0.2.1:8470"), 0) << "plain http to another machine";
}

}  // namespace
}  // namespace Server::Testing
