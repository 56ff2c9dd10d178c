#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/SceneManager.h"
#include "engine/store/LocalStore.h"
#include "engine/ui/Text.h"
#include "game/content/GameTablesLoader.h"
#include "game/core/MainSettings.h"
#include "game/profile/CloudManager.h"
#include "game/profile/SaveSystem.h"
#include "game/profile/SceneLoader.h"
#include "game/profile/UserJson.h"
#include "services/analytics/Analytics.h"
#include "services/cloud/Cloud.h"
#include "services/cloud/RemoteCloud.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn::Testing {

// The long-lived components of the start-up scene that the profile needs: the game tables from the content
// folder and the profile service with two hidden screens, loading the first real scene directly.
inline void BuildProfileScene(Services::CloudServices& cloud) {
  Engine::World& world = Engine::World::Current();
  Engine::World::BuildScope scope(world);
  auto& cloudManager = world.CreateGameObject("CloudManager").AddComponent<CloudManager>();
  cloudManager.cloud = &cloud;
  const auto loading = [](int scene) { return [scene] { Engine::SceneManager::Current().LoadSceneAsync(scene); }; };
  cloudManager.sceneLoader.LoadLevelScene = loading(SceneLoader::BATTLE_SCENE);
  cloudManager.sceneLoader.LoadMenuScene = loading(SceneLoader::MENU_SCENE);
  for (Engine::Ref<Engine::GameObject>* screen : {&cloudManager._lostConnectionScreen, &cloudManager._newVersionScreen,
                                                  &cloudManager._damagedProfileScreen, &cloudManager._notSavedScreen}) {
    *screen = &world.CreateGameObject("Screen", &cloudManager.transform());
    (*screen)->SetActive(false);
  }
  cloudManager._notSavedReason =
      &world.CreateGameObject("Reason", &cloudManager._notSavedScreen->transform()).AddComponent<Engine::Text>();
  world.CreateGameObject("MainSettings").AddComponent<MainSettings>(Content::LoadGameTables()).player =
      &SaveSystem::Collection();
}

// A game run from the profile's start-up components on a fresh data folder and cloud, with the manual clock and a
// seeded generator. Every frame, and every await of an operation, first lets the cloud finish what was started, so
// how many frames an operation takes never depends on the machine.
class GameRun {
 public:
  static constexpr const char* STORED_ID = "Kq3ZbT7xWm2P";
  static constexpr int NO_SCENE = 0;  // still the start-up scene

  GameRun() : GameRun(std::filesystem::path()) {}
  // A later run on a copy of the data folder `earlier` (from KeepDataFolder), as a restart finds it.
  explicit GameRun(const std::filesystem::path& earlier) : _copied(CopyFolder(earlier, data.path())) {
    Engine::LocalStore::Reload();
    Engine::Random::InitState(20240611);
    runtime.scheduler().SetSettle([this] { Settle(); });
    runtime.scenes().Register(0, "StartUp", [this] { BuildProfileScene(Cloud()); });
    runtime.scenes().Register(SceneLoader::MENU_SCENE, "Menu", [] {});
    runtime.scenes().Register(SceneLoader::BATTLE_SCENE, "Battle", [] {});
  }

  // A returning player: the id in the local store, the tutorial stage and the profile in the database.
  void StoreReturningPlayer(int tutorialStage, const User& user = User{}) {
    Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, STORED_ID);
    Engine::LocalStore::SetInt("TutorialStage", tutorialStage);
    WriteJson(std::string("users/") + STORED_ID, Engine::ToJsonText(user));
  }
  void WriteJson(const std::string& path, const std::string& json) {
    Services::Pending<void> write = Cloud().database().Root().Child(path).SetRawJson(json);
    write.Wait();
    ASSERT_TRUE(write.IsSucceeded()) << write.Error();
  }
  // The value at `path` of the database; null when absent.
  Engine::Json Read(const std::string& path) {
    Services::Pending<Services::DataSnapshot> read = Cloud().database().Root().Child(path).Get();
    read.Wait();
    return read.IsSucceeded() ? read.Result().Value() : Engine::Json();
  }

  void Boot(int frames = 20) {
    runtime.scenes().LoadScene(0);
    StepFrames(frames);
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Settle();
      runtime.Step();
    }
  }
  // How often a clip was played since the recording was last cleared.
  static int Plays(const std::string& clip) {
    int count = 0;
    for (const Engine::AudioPlay& play : Engine::Audio::recording().plays()) count += play.clip.name == clip;
    return count;
  }
  // The analytics events logged so far, oldest first.
  std::vector<std::string> AnalyticsEvents() {
    Services::Analytics::Flush();
    std::vector<std::string> names;
    std::ifstream file(data.path() / Services::Analytics::FILE_NAME);
    for (std::string line; std::getline(file, line);)
      names.push_back(Engine::ParseJson(line).value().at("name").get<std::string>());
    return names;
  }
  // Waits until the cloud has run every operation started so far (they run in order).
  void Settle() { Cloud().Settle(); }
  // Keeps the profile on the profile server at `url` instead of the embedded database, with the account kept in
  // the data folder.
  void UseServer(const std::string& url) {
    cloud.reset();
    remote = std::make_unique<Services::RemoteCloud>(url, data.path() / Services::AccountFile::FILE_NAME);
  }
  Services::CloudServices& Cloud() { return remote ? static_cast<Services::CloudServices&>(*remote) : *cloud; }

  int ActiveScene() { return runtime.scenes().GetActiveScene().buildIndex; }
  CloudManager& Manager() { return *CloudManager::Instance; }
  bool LostConnectionShown() { return Manager()._lostConnectionScreen->activeSelf(); }
  bool NewVersionShown() { return Manager()._newVersionScreen->activeSelf(); }
  std::string ProfilePath(const std::string& member = "") {
    return "users/" + CloudManager::UserId() + (member.empty() ? "" : "/" + member);
  }

  // The data folder as it is now, copied to a new folder that outlives this run (the caller removes it). Like a
  // process killed between two frames: what the cloud has not finished is not in it. The local store's writes are
  // let land first (a kill before one lands is a kill before its change).
  std::filesystem::path KeepDataFolder() const {
    Engine::LocalStore::Flush();
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrenn-kept-XXXXXX").string();
    const std::filesystem::path kept = ::mkdtemp(pattern.data());
    CopyFolder(data.path(), kept);
    return kept;
  }

  Engine::Testing::TempDataFolder data;

 private:
  static bool CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (from.empty()) return false;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return true;
  }
  bool _copied;

 public:
  Engine::LogCapture log;
  std::unique_ptr<Services::Cloud> cloud = std::make_unique<Services::Cloud>(data.path() / "cloud.sqlite");
  std::unique_ptr<Services::RemoteCloud> remote;  // instead, after UseServer
  Engine::Runtime runtime;
};

class GameTest : public ::testing::Test, public GameRun {};

}  // namespace Valdrenn::Testing
