#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "game/profile/SaveSystem.h"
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

TEST(StartupOnServer, AReturningPlayerIsLoadedFromTheServerWithItsRecord) {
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
  EXPECT_EQ(run.Manager().userData->battlesCount, 12);
  EXPECT_EQ(OnServer(id)["battlesCount"], 12) << "kept, not set back";
  // The record and a calendar time beyond 32 bits reach the server as they reach the embedded database.
  SaveSystem::CountBattle(true);
  SaveSystem::SetFreeChestTime(4'102'444'800);
  run.Settle();
  EXPECT_EQ(OnServer(id)["battlesCount"], 13);
  EXPECT_EQ(OnServer(id)["winsCount"], 1);
  EXPECT_EQ(OnServer(id)["freeChestTime"], 4'102'444'800);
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
  EXPECT_FALSE(intruder.LostConnectionShown()) << "refused: no retry would mend it";
  EXPECT_TRUE(intruder.Manager()._damagedProfileScreen->activeSelf());
  EXPECT_EQ(intruder.ActiveScene(), GameRun::NO_SCENE);
  Services::Pending<void> write = intruder.Cloud().database().Root().Child("users/" + theirs + "/gold").SetInt(99999);
  write.Wait();
  EXPECT_TRUE(write.IsFaulted());
  EXPECT_NE(write.Error().find("belongs to another account"), std::string::npos) << write.Error();
  EXPECT_EQ(OnServer(theirs), before);
}

// The account file keeps one account per server: another server gets one of its own beside it (the profile the
// device knows is not there, which offers a new one), and coming back by another spelling of the first server finds
// its account and its profile.
TEST(StartupOnServer, EachServerKeepsItsOwnAccountAndComingBackFindsTheProfile) {
  TestServer other(Server::Testing::FreshDatabase());
  const std::string first = TestServer::Shared().url();
  const auto accounts = [](const std::filesystem::path& folder) {
    std::ifstream in(folder / Services::AccountFile::FILE_NAME);
    return Json::parse(in).at("accounts");
  };
  std::filesystem::path afterFirst, afterOther;
  std::string profile;
  {
    ServerRun run;
    run.Boot();
    ASSERT_EQ(run.ActiveScene(), SceneLoader::BATTLE_SCENE);
    profile = CloudManager::UserId();
    afterFirst = run.KeepDataFolder();
  }
  const Json firstAccount = accounts(afterFirst).at(0);
  {
    GameRun run(afterFirst);
    run.UseServer(other.url());
    run.Boot();
    EXPECT_FALSE(run.LostConnectionShown());
    EXPECT_TRUE(run.Manager()._damagedProfileScreen->activeSelf()) << "the profile lives on the first server";
    afterOther = run.KeepDataFolder();
  }
  const Json both = accounts(afterOther);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both.at(0), firstAccount) << "the first server's account is kept as it was";
  {
    GameRun run(afterOther);
    run.UseServer("http://localhost:" + first.substr(first.rfind(':') + 1) + "/");  // the same server, spelt otherwise
    run.Boot();
    EXPECT_FALSE(run.LostConnectionShown());
    EXPECT_FALSE(run.Manager()._damagedProfileScreen->activeSelf());
    EXPECT_EQ(run.ActiveScene(), SceneLoader::BATTLE_SCENE);
    EXPECT_EQ(CloudManager::UserId(), profile);
    EXPECT_EQ(accounts(run.data.path()), both) << "no account was added";
  }
  std::filesystem::remove_all(afterFirst);
  std::filesystem::remove_all(afterOther);
}

// An account holds one profile: a local store that lost its profile id finds the player's profile again through the
// account, and Start anew after a profile that is no profile comes with a new account, whose new profile is kept.
TEST(StartupOnServer, TheAccountsProfileIsTakenUpWhenTheStoreLostItsIdAndStartAnewComesWithANewAccount) {
  std::string id;
  std::filesystem::path folder;
  {
    ServerRun run;
    User user;
    user.name = "Ravel";
    id = run.StoreReturningPlayerOnServer(3, user);
    Engine::LocalStore::DeleteKey(CloudManager::USER_ID_KEY);
    run.Boot();
    EXPECT_EQ(run.ActiveScene(), SceneLoader::MENU_SCENE);
    EXPECT_EQ(CloudManager::UserId(), id);
    ASSERT_TRUE(run.Manager().userData);
    EXPECT_EQ(run.Manager().userData->name, "Ravel");
    run.WriteJson("users/" + id, "5");  // no profile any more
    folder = run.KeepDataFolder();
  }
  GameRun run(folder);
  run.UseServer(TestServer::Shared().url());
  run.Boot();
  ASSERT_TRUE(run.Manager()._damagedProfileScreen->activeSelf());
  run.Manager().StartNewProfile();
  run.StepFrames(20);
  EXPECT_FALSE(run.LostConnectionShown());
  EXPECT_FALSE(run.Manager()._damagedProfileScreen->activeSelf());
  const std::string fresh = CloudManager::UserId();
  EXPECT_NE(fresh, id);
  EXPECT_EQ(OnServer(fresh)["name"], "Guest") << "the new account's profile is written";
  EXPECT_EQ(OnServer(id), Json(5)) << "the old one is left as it is";
  std::filesystem::remove_all(folder);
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
