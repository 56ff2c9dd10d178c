/*
 * Brings the game up on a private data folder, seeds the random generator and puts the player's
 * profile in the cloud and its id in the local store, then steps frames until the menu is active.
 * The lease is the first member, so the folder is in place before the cloud opens its database
 * there, and goes after the other members have been destroyed. Start-up and battle entry settle
 * the cloud before each of their frames.
 */
#include "tools/sim/HeadlessGame.h"

#include <stdexcept>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/random/Random.h"
#include "engine/store/LocalStore.h"
#include "engine/time/Time.h"
#include "game/profile/CloudManager.h"
#include "game/profile/SaveSystem.h"
#include "game/profile/UserJson.h"
#include "game/scenes/Scenes.h"

namespace Valdrenn::Sim {

namespace {

constexpr const char* PROFILE_ID = "SimPlayer000";
constexpr int START_UP_FRAME_LIMIT = 600;

}  // namespace

HeadlessGame::DataFolderLease::DataFolderLease(const std::filesystem::path& where) : folder(where) {
  std::filesystem::create_directories(folder);
  Engine::DataFolder::SetOverride(folder);
  Engine::Log::CloseFile();
  // Reloaded after the override, so that the local store follows the new folder.
  Engine::LocalStore::Reload();
}

HeadlessGame::DataFolderLease::~DataFolderLease() {
  Engine::LocalStore::Flush();
  Engine::Log::CloseFile();
  Engine::DataFolder::Reset();
  // The overload with an error code reports a failed removal instead of throwing, which would end
  // the program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

HeadlessGame::HeadlessGame(std::uint32_t seed, const User& player, const std::filesystem::path& dataFolder)
    : _lease(dataFolder), _cloud(dataFolder / "cloud.sqlite") {
  Engine::Random::InitState(seed);
  _runtime.scheduler().SetSettle([this] { _cloud.Settle(); });
  Scenes::RegisterScenes(_runtime.scenes(), _cloud);
  Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, PROFILE_ID);
  Engine::LocalStore::SetInt(SaveSystem::TUTORIAL_STAGE_KEY, static_cast<int>(SaveSystem::TutorialStage::Finish));
  Services::Pending<void> write =
      _cloud.database().Root().Child(std::string("users/") + PROFILE_ID).SetRawJson(Engine::ToJsonText(player));
  // Waited for, so that the profile is written before the first start-up frame runs.
  write.Wait();
  _runtime.scenes().LoadScene(Scenes::STARTUP_SCENE);
  // 600 frames are 10 seconds of game time at 1/60 s each.
  for (int i = 0; i < START_UP_FRAME_LIMIT && _runtime.scenes().GetActiveScene().buildIndex != Scenes::MENU_SCENE;
       ++i) {
    SettledStep();
  }
  if (_runtime.scenes().GetActiveScene().buildIndex != Scenes::MENU_SCENE) {
    throw std::runtime_error("the game did not reach the menu within " + std::to_string(START_UP_FRAME_LIMIT) +
                             " frames of start-up, so no profile is loaded to play a battle with (its log says why)");
  }
}

HeadlessGame::~HeadlessGame() {
  // The battle's last writes (the rewards) are done before the cloud closes.
  _cloud.Settle();
}

void HeadlessGame::EnterBattle() {
  _runtime.scenes().LoadScene(Scenes::BATTLE_SCENE);
  Engine::Audio::recording().Clear();
  SettledStep();
  // Taken after the first frame, so BattleTime starts at 0.
  _battleStart = Engine::Time::time();
}

float HeadlessGame::BattleTime() const { return Engine::Time::time() - _battleStart; }

bool HeadlessGame::BattleEnded() { return Engine::Time::timeScale() == 0; }

void HeadlessGame::SettledStep() {
  _cloud.Settle();
  Step();
}

}  // namespace Valdrenn::Sim
