/*
 * Runs the game with chosen cloud operations made to fault, cancel or never finish, and checks
 * where it ends up: log lines, time scale, screen and scene. The start-up tests prepare the store,
 * the database and the faults before Boot, while the test of later writes boots first and sets its
 * fault afterwards; both tables are judged by ExpectOutcome. Other tests hand one run's data
 * folder to a second run, or close the cloud, damage its file and open it again before booting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/profile/ProfileTesting.h"

namespace Valdrenn::Testing {
namespace {

using Services::CloudOperation;
using Services::FaultAction;

enum class Screen { None, LostConnection, NewVersion, DamagedProfile };

// Whether `expected` occurs in `lines` in this order (other lines may come between).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const std::string& line : expected) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return false;
    // Stepping past the match makes a line listed twice need two occurrences, as in the rows with
    // "TASK COMPLETE" twice.
    ++at;
  }
  return true;
}

// Checks each screen for being hidden as well as shown, so Screen::None means that all three are
// hidden.
void ExpectOutcome(GameRun& run, const std::vector<std::string>& lines, float timeScale, Screen screen) {
  const std::vector<std::string> logged = run.log.texts();
  std::string all;
  for (const std::string& line : logged) all += "\n  " + line;
  EXPECT_TRUE(InOrder(logged, lines)) << "log:" << all;
  // InOrder tolerates extra lines, so a timeout that the row does not list has to be ruled out
  // separately.
  if (std::find(lines.begin(), lines.end(), "TIMED OUT") == lines.end()) {
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "TIMED OUT"), 0) << "log:" << all;
  }
  EXPECT_EQ(Engine::Time::timeScale(), timeScale);
  EXPECT_EQ(run.LostConnectionShown(), screen == Screen::LostConnection);
  EXPECT_EQ(run.NewVersionShown(), screen == Screen::NewVersion);
  EXPECT_EQ(run.Manager()._damagedProfileScreen->activeSelf(), screen == Screen::DamagedProfile);
}

struct StartCase {
  const char* situation;
  bool returning;  // a stored id at tutorial stage 2 (menu), else a first start (battle)
  bool profileStored;
  std::optional<std::string> publishedVersion;
  std::optional<CloudOperation> operation;
  std::string path;  // below "users/<stored id>" when it starts with "/"
  FaultAction action;
  std::vector<std::string> lines;
  float timeScale;
  Screen screen;
  int scene;
};

TEST(StartupFailures, EachSituationEndsAsItShould) {
  const std::string version = Engine::Application::version();
  const int none = GameRun::NO_SCENE;
  const int menu = SceneLoader::MENU_SCENE;
  const int battle = SceneLoader::BATTLE_SCENE;
  // A version read that faults or is cancelled does not hold up the start, and neither does a
  // missing node; one that never ends lets the battle scene load and then times out. Versions must
  // match exactly: an extra ".1" or a leading "V" brings up the new-version screen with no scene
  // and the time scale still 1. A failed sign-in, connection probe or profile read stops the game
  // at time scale 0 before any scene.
  const StartCase cases[] = {
      {"sign-in cancelled",
       false,
       false,
       {},
       CloudOperation::SignIn,
       "",
       FaultAction::Cancel(),
       {"Anonymous sign-in was cancelled.", "AUTH FAILED"},
       0,
       Screen::LostConnection,
       none},
      {"sign-in faulted",
       false,
       false,
       {},
       CloudOperation::SignIn,
       "",
       FaultAction::Fault("no network"),
       {"Anonymous sign-in met an error: no network", "AUTH FAILED"},
       0,
       Screen::LostConnection,
       none},
      {"connection probe times out",
       false,
       false,
       {},
       CloudOperation::Set,
       "check_connection",
       FaultAction::Never(),
       {"TIMED OUT"},
       0,
       Screen::LostConnection,
       none},
      {"version read times out",
       false,
       false,
       {},
       CloudOperation::Get,
       "version",
       FaultAction::Never(),
       {"TASK COMPLETE", "TIMED OUT"},
       0,
       Screen::LostConnection,
       battle},
      {"version read faulted",
       false,
       false,
       version,
       CloudOperation::Get,
       "version",
       FaultAction::Fault(),
       {"Inner task was faulted. injected fault", "TASK COMPLETE"},
       1,
       Screen::None,
       battle},
      {"version read cancelled",
       false,
       false,
       version,
       CloudOperation::Get,
       "version",
       FaultAction::Cancel(),
       {"Inner task was cancelled.", "TASK COMPLETE"},
       1,
       Screen::None,
       battle},
      {"no version node", false, false, {}, {}, "", {}, {"TASK COMPLETE", "TASK COMPLETE"}, 1, Screen::None, battle},
      {"same version", true, true, version, {}, "", {}, {"TASK COMPLETE", "TASK COMPLETE"}, 1, Screen::None, menu},
      {"published version has an extra component",
       true,
       true,
       version + ".1",
       {},
       "",
       {},
       {"TASK COMPLETE"},
       1,
       Screen::NewVersion,
       none},
      {"published version differs in case", true, true, "V" + version, {}, "", {}, {}, 1, Screen::NewVersion, none},
      {"profile read times out",
       true,
       true,
       {},
       CloudOperation::Get,
       "/",
       FaultAction::Never(),
       {"TIMED OUT"},
       0,
       Screen::LostConnection,
       none},
      {"stored id has no profile node", true, false, {}, {}, "", {}, {}, 0, Screen::DamagedProfile, none},
      {"profile read faulted",
       true,
       true,
       {},
       CloudOperation::Get,
       "/",
       FaultAction::Fault("no network"),
       {"Inner task was faulted. no network"},
       0,
       Screen::LostConnection,
       none},
  };
  for (const StartCase& test : cases) {
    SCOPED_TRACE(test.situation);
    GameRun run;
    // The id is stored apart from the profile so that a row can have one without the other, as the
    // row with no profile node does.
    if (test.returning) {
      Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, GameRun::STORED_ID);
      Engine::LocalStore::SetInt("TutorialStage", 2);
    }
    if (test.profileStored) run.StoreReturningPlayer(2);
    // dump() adds the JSON quotes, so the node holds a string and not bare text.
    if (test.publishedVersion) run.WriteJson("version", Engine::Json(*test.publishedVersion).dump());
    if (test.operation) {
      // A leading "/" stands for the stored player's profile: "/" alone becomes "users/" and the
      // id, with no trailing slash, while "version" passes unchanged.
      const std::string path =
          test.path.starts_with("/") ? std::string("users/") + GameRun::STORED_ID + (test.path == "/" ? "" : test.path)
                                     : test.path;
      run.cloud->faults().Set(*test.operation, test.action, path);
    }
    run.Boot(400);  // long enough for one 5 s watchdog to pass

    ExpectOutcome(run, test.lines, test.timeScale, test.screen);
    EXPECT_EQ(run.ActiveScene(), test.scene);
  }
}

// A game whose start-up never loaded a profile (here the sign-in fails) refuses a profile read by name.
TEST(StartupFailures, AProfileReadBeforeTheProfileIsLoadedFailsNamingIt) {
  GameRun run;
  run.cloud->faults().Set(CloudOperation::SignIn, FaultAction::Fault("no network"), "");
  run.Boot();
  // Makes sure the sign-in fault really left no profile, the condition the reads below depend on.
  ASSERT_FALSE(CloudManager::Instance->userData);
  const std::function<void()> reads[] = {[] { (void)SaveSystem::GetDeck(); }, [] { (void)SaveSystem::Gold(); },
                                         [] { (void)SaveSystem::GetCardLevel(1); }};
  for (const auto& read : reads) {
    try {
      read();
      ADD_FAILURE() << "a profile read without a profile went on";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "the player's profile is not loaded: the start-up sequence has not finished");
    }
  }
}

// A first start stopped at any point (the profile's record never written, or between any two frames) and started
// again ends with a stored id whose profile exists, in the tutorial battle; an id that already had its profile
// keeps it.
TEST(StartupFailures, AFirstStartStoppedAnywhereRestartsIntoItsProfile) {
  struct Stop {
    const char* situation;
    int frames;
    bool recordNeverWritten;
  };
  // The first entry runs 30 frames with the record's write left hanging, well short of the
  // watchdog's 5 s (about 300 frames). The loop adds nine more, from 0 frames, where the scene is
  // loaded but not stepped, to 8.
  std::vector<Stop> stops{{"the record never written", 30, true}};
  for (int frames = 0; frames <= 8; ++frames) stops.push_back({"stopped between frames", frames, false});
  for (const Stop& stop : stops) {
    SCOPED_TRACE(std::string(stop.situation) + " after " + std::to_string(stop.frames) + " frames");
    std::filesystem::path kept;
    std::string idBefore;
    {
      GameRun first;
      if (stop.recordNeverWritten) first.cloud->faults().Set(CloudOperation::Set, FaultAction::Never(), "users");
      // Loads the scene directly instead of calling Boot, so that the loop below decides how many
      // frames run.
      first.runtime.scenes().LoadScene(0);
      for (int i = 0; i < stop.frames; ++i) {
        first.Settle();
        first.runtime.Step();
      }
      if (!stop.recordNeverWritten) first.Settle();
      kept = first.KeepDataFolder();
      // An id counts as kept only when its profile had been written too. Otherwise idBefore stays
      // empty and the restart may end with another id.
      if (Engine::LocalStore::HasKey(CloudManager::USER_ID_KEY) && first.Read(first.ProfilePath()).is_object()) {
        idBefore = CloudManager::UserId();
      }
    }
    GameRun restart(kept);
    // Nothing after this may read from `kept`; remove_all accepts a folder that no longer exists.
    std::filesystem::remove_all(kept);
    restart.Boot();
    EXPECT_FALSE(restart.LostConnectionShown());
    EXPECT_EQ(restart.ActiveScene(), SceneLoader::BATTLE_SCENE);
    ASSERT_TRUE(Engine::LocalStore::HasKey(CloudManager::USER_ID_KEY));
    EXPECT_EQ(restart.Read(restart.ProfilePath("name")), "Guest");
    EXPECT_TRUE(restart.Read(restart.ProfilePath("registrationTime")).is_number());
    if (!idBefore.empty()) {
      EXPECT_EQ(CloudManager::UserId(), idBefore) << "a profile that existed is kept";
    }
  }
}

// A garbled page of the sign-in's accounts made every start fail its sign-in; now the damage is found when the file
// is opened and the profile is taken over into a new file.
TEST(StartupFailures, AReturningPlayersProfileIsTakenOverFromADamagedDatabase) {
  GameRun run;
  User user;
  // Differs from the 25 a new profile starts with, so the final check cannot pass on a fresh
  // profile.
  user.gold = 725;
  run.StoreReturningPlayer(2, user);
  // Closes the database first, because its file is overwritten below and must not change under an
  // open connection.
  run.cloud.reset();
  const std::filesystem::path file = run.data.path() / "cloud.sqlite";
  // Opening with both in and out keeps the file's content; out alone would empty it.
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  // Pages are 4096 bytes and numbered from 1, so page 3 starts at byte 8192.
  bytes.seekp(2 * 4096);  // page 3, the accounts table's (the schema's page and the tree's root come first)
  bytes << std::string(4096, '\x5a');
  bytes.close();
  run.cloud = std::make_unique<Services::Cloud>(file);
  run.Boot();
  EXPECT_FALSE(run.LostConnectionShown());
  EXPECT_EQ(run.ActiveScene(), SceneLoader::MENU_SCENE);
  ASSERT_TRUE(run.Manager().userData);
  EXPECT_EQ(run.Manager().userData->gold, 725);
}

// A database so damaged that nothing of the profile can be read: the player is told and starts a new profile,
// instead of a lost-connection screen that no retry can leave.
TEST(StartupFailures, AProfileLostWithADamagedDatabaseOffersANewOne) {
  GameRun run;
  run.StoreReturningPlayer(2);
  run.cloud.reset();
  const std::filesystem::path file = run.data.path() / "cloud.sqlite";
  // SQLite's write-ahead log can hold committed pages that are not yet in the main file, so
  // leaving it could bring part of the profile back.
  std::filesystem::remove(file.string() + "-wal");
  // The temporary stream is destroyed at the end of the statement, which closes the file before
  // the cloud opens it.
  std::ofstream(file, std::ios::trunc) << std::string(8192, 'x');
  run.cloud = std::make_unique<Services::Cloud>(file);
  run.Boot();
  EXPECT_TRUE(run.Manager()._damagedProfileScreen->activeSelf());
  EXPECT_FALSE(run.LostConnectionShown());
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  EXPECT_TRUE(run.log.Contains(std::string("The profile \"") + GameRun::STORED_ID + "\" was lost with the damaged cloud database."));

  run.Manager().StartNewProfile();
  run.StepFrames(20);
  EXPECT_FALSE(run.Manager()._damagedProfileScreen->activeSelf());
  EXPECT_EQ(run.ActiveScene(), SceneLoader::BATTLE_SCENE);
  EXPECT_NE(CloudManager::UserId(), GameRun::STORED_ID);
  EXPECT_EQ(run.Read(run.ProfilePath("name")), "Guest");
}

// Ends on the same screen as a lost database but logs a different reason. No tutorial stage is
// stored before Boot, so the missing profile is noticed without one.
TEST(StartupFailures, AStoredIdWithoutItsProfileIsLoggedAndOffersANewOne) {
  GameRun run;
  Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, GameRun::STORED_ID);
  run.Boot();
  EXPECT_FALSE(run.LostConnectionShown()) << "a retry could not bring it";
  EXPECT_TRUE(run.Manager()._damagedProfileScreen->activeSelf());
  const std::vector<std::string> logged = run.log.texts();
  EXPECT_NE(std::find(logged.begin(), logged.end(), std::string("The profile \"") + GameRun::STORED_ID + "\" is not in the database."),
            logged.end());
}

struct WriteCase {
  const char* situation;
  std::optional<FaultAction> action;
  std::vector<std::string> lines;
  float timeScale;
  Screen screen;
  bool notSaved;  // the player is told, and the profile is put back as stored
  int shown;      // the gold the game shows afterwards
  int stored;     // the gold the database holds afterwards
};

TEST(LaterWrites, AFailedWriteIsUndoneAndToldWithItsReasonALateOneKeepsTheChange) {
  // Gold starts at 25. After a fault or a cancel the game goes back to 25 and carries on at time
  // scale 1. A write that times out has no known result: the game keeps showing 99 while the
  // database holds 25, and the lost-connection screen comes up with time stopped.
  const WriteCase cases[] = {
      {"write succeeds", {}, {"TASK COMPLETE"}, 1, Screen::None, false, 99, 99},
      {"write times out", FaultAction::Never(), {"TIMED OUT"}, 0, Screen::LostConnection, false, 99, 25},
      {"write faulted",
       FaultAction::Fault("database or disk is full"),
       {"Inner task was faulted. database or disk is full",
        "A change of the profile was not saved and is undone: database or disk is full"},
       1,
       Screen::None,
       true,
       25,
       25},
      {"write cancelled",
       FaultAction::Cancel(),
       {"Inner task was cancelled.", "A change of the profile was not saved and is undone: the cloud cancelled it"},
       1,
       Screen::None,
       true,
       25,
       25},
  };
  for (const WriteCase& test : cases) {
    SCOPED_TRACE(test.situation);
    GameRun run;
    run.Boot();
    ASSERT_EQ(run.ActiveScene(), SceneLoader::BATTLE_SCENE);
    // Set after Boot because the path needs the new player's id, and the start's own writes must
    // not meet the fault.
    if (test.action) run.cloud->faults().Set(CloudOperation::Set, *test.action, run.ProfilePath("gold"));
    int putBack = 0;
    run.Manager().onProfilePutBack.AddListener([&putBack] { ++putBack; }, Engine::Unowned);
    // Drops the start-up's lines, whose own "TASK COMPLETE" would otherwise satisfy the first row.
    run.log.Clear();

    SaveSystem::SetGold(99);
    // Nothing here fixes when a failed write is undone, so the value right after the change is
    // checked only in the rows that keep it.
    if (!test.notSaved) {
      EXPECT_EQ(SaveSystem::Gold(), 99) << "shown at once";
    }
    // At 60 frames a second the watchdog's 5 s are 300 frames: 299 stay just under it and the two
    // stepped below go past it.
    run.StepFrames(299);
    EXPECT_FALSE(run.LostConnectionShown()) << "not before 5 s";
    run.StepFrames(2);

    ExpectOutcome(run, test.lines, test.timeScale, test.screen);
    EXPECT_EQ(run.Manager()._notSavedScreen->activeSelf(), test.notSaved);
    EXPECT_EQ(putBack, test.notSaved ? 1 : 0);
    EXPECT_EQ(run.Manager()._notSavedReason->text.empty(), !test.notSaved);
    EXPECT_EQ(SaveSystem::Gold(), test.shown);
    EXPECT_EQ(run.Read(run.ProfilePath("gold")), test.stored);
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
