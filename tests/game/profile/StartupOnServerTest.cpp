#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/profile/UserJson.h"
#include "tests/game/profile/ProfileTesting.h"
#include "tests/support/TestServer.h"

namespace Valdrenn::Testing {
namespace {

using Engine::Json;
using Server::Testing::TestServer;

// A game run whose profile lives on the shared test server under an account of its own. Every run seeds the
// shared generator alike; the profile ids come from the system's entropy, so runs sharing one server never meet.
struct ServerRun : GameRun {
  ServerRun() { UseServer(TestServer::Shared().url()); }

  // Signs in and stores a returning player whose profile id is new on the server (an account holds the one
  // profile it writes first, so every run needs its own).
  std::string StoreReturningPlayerOnServer(int tutorialStage, const User& user) {
    Services::Pending<Services::CloudUser> signIn = Cloud().SignInAnonymously();
    signIn.Wait();
    EXPECT_TRUE(signIn.IsSucceeded()) << signIn.Error();
    const std::string id = signIn.Result().userId.substr(0, 12);
    Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, id);
    Engine::LocalStore::SetInt("TutorialStage", tutorialStage);
    WriteJson("users/" + id, Engine::ToJsonText(user));
    return id;
  }
};

// The profile as the server holds it, read past the access rules.
Json OnServer(const std::string& id) { return TestServer::Shared().Read(id, "users/" + id); }

TEST(StartupOnServer, ANewPlayerGetsAGuestProfileOnTheServerAndKeepsItsAccountPrivately) {
  ServerRun run;
  run.Boot();
  ASSERT_EQ(run.ActiveScene(), SceneLoader::BATTLE_SCENE);
  EXPECT_FALSE(run.LostConnectionShown());
  const Json stored = OnServer(CloudManager::UserId());
  EXPECT_EQ(stored["name"], "Guest");
  EXPECT_EQ(stored["cards"].size(), 24u);
  EXPECT_TRUE(stored["registrationTime"].is_number_integer());
  Services::Pending<Services::DataSnapshot> gold = run.Cloud().database().Root().Child(run.ProfilePath("gold")).Get();
  gold.Wait();
  ASSERT_TRUE(gold.IsSucceeded()) << gold.Error();  // the game's own account reads its profile
  EXPECT_EQ(gold.Result().Value(), 25);

  struct stat account {};
  ASSERT_EQ(stat((run.data.path() / Services::AccountFile::FILE_NAME).c_str(), &account), 0);
  EXPECT_EQ(account.st_mode & 0777, 0600u);
}

TEST(StartupOnServer, AReturningPlayerIsLoadedFromTheServerWithCountersReset) {
  ServerRun run;
  User user;
  user.name = "Ravel";
  user.gold = 700;
  const std::string id = run.StoreReturningPlayerOnServer(3, user);
  run.WriteJson(run.ProfilePath("battlesCount"), "12");
  run.Boot();
  EXPECT_EQ(run.ActiveScene(), SceneLoader::MENU_SCENE);
  ASSERT_TRUE(run.Manager().userData);
  EXPECT_EQ(run.Manager().userData->name, "Ravel");
  EXPECT_EQ(OnServer(id)["battlesCount"], 0);
  EXPECT_EQ(OnServer(id)["winsCount"], 0);
}

TEST(StartupOnServer, APlayerCannotLoadOrChangeAnotherPlayersProfile) {
  std::string theirs;
  {
    ServerRun owner;
    owner.Boot();
    ASSERT_EQ(owner.ActiveScene(), SceneLoader::BATTLE_SCENE);
    theirs = CloudManager::UserId();
  }
  const Json before = OnServer(theirs);
  ServerRun intruder;
  Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, theirs);  // another device claims the id
  Engine::LocalStore::SetInt("TutorialStage", 2);
  intruder.Boot();
  EXPECT_TRUE(intruder.LostConnectionShown());
  EXPECT_EQ(intruder.ActiveScene(), GameRun::NO_SCENE);
  Services::Pending<void> write = intruder.Cloud().database().Root().Child("users/" + theirs + "/gold").SetInt(99999);
  write.Wait();
  EXPECT_TRUE(write.IsFaulted());
  EXPECT_NE(write.Error().find("belongs to another account"), std::string::npos) << write.Error();
  EXPECT_EQ(OnServer(theirs), before);
}

TEST(StartupOnServer, AServerThatIsDownShowsTheLostConnectionScreenAndRetryReachesItOnceUp) {
  int port = 0;
  {
    const TestServer gone;  // a free port that nothing listens on once it goes
    port = gone.port();
  }
  std::optional<TestServer> back;  // outlives the run, so the run's connection closes first
  GameRun run;
  run.UseServer("http://127.0.0.1:" + std::to_string(port));
  run.Boot();
  EXPECT_TRUE(run.LostConnectionShown());
  EXPECT_TRUE(run.log.Contains("AUTH FAILED"));
  EXPECT_EQ(run.ActiveScene(), GameRun::NO_SCENE);

  back.emplace(Server::Testing::ClusterSetting("conninfo"), port);
  run.Manager().RestartStartUp();
  run.StepFrames(20);
  EXPECT_FALSE(run.LostConnectionShown());
  EXPECT_EQ(run.ActiveScene(), SceneLoader::BATTLE_SCENE);
  EXPECT_EQ(OnServer(CloudManager::UserId())["name"], "Guest");
}

}  // namespace
}  // namespace Valdrenn::Testing
