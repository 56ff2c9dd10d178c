#include "tools/sim/SimBattle.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/LocalStore.h"
#include "engine/time/Time.h"
#include "game/app/Panel.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/content/GameTablesLoader.h"
#include "game/hud/LevelUI.h"
#include "game/profile/CloudManager.h"
#include "game/profile/SaveSystem.h"
#include "game/profile/User.h"
#include "game/scenes/Scenes.h"
#include "services/cloud/Cloud.h"
#include "tools/sim/Autopilot.h"

namespace Valdrenn::Sim {

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int START_UP_FRAME_LIMIT = 600;
constexpr float BATTLE_TIME_LIMIT = 400;  // well past 180 s and 120 s of extra time
constexpr const char* PROFILE_ID = "SimPlayer000";
constexpr int DECK_SIZE = 4;

// Four cards in a row (round the end) of those in the arenas opened at `rating`, from a random start, at level 1.
User PlayerOf(int rating) {
  const GameTables tables = Content::LoadGameTables();
  std::vector<int> opened;
  for (const GameTables::Arena& arena : tables.arenas) {
    if (rating >= arena.startRating) opened.insert(opened.end(), arena.cardsId.begin(), arena.cardsId.end());
  }
  User user;
  user.name = "Autopilot";
  user.rating = rating;
  user.deck.clear();
  const int count = static_cast<int>(opened.size());
  const int first = Engine::Random::Range(0, count);
  for (int i = 0; i < std::min(DECK_SIZE, count); ++i) {
    const int id = opened[(first + i) % count];
    user.deck.push_back(id);
    user.cards.at(id - 1) = {1, 1};
  }
  return user;
}

// Runs the frames the cloud needs one at a time, each after the cloud has finished what was started, so the
// number of frames never depends on the machine.
void SettledFrame(Services::Cloud& cloud, Engine::Runtime& runtime) {
  Services::Pending<Services::DataSnapshot> settle = cloud.database().Get("settle");
  settle.Wait();
  runtime.Step(FRAME);
}

bool IsShown(const Panel* panel) { return panel && panel->gameObject().activeSelf(); }

}  // namespace

BattleResult RunBattle(std::uint32_t seed, int rating, const std::filesystem::path& dataFolder,
                       std::vector<double>& frameSeconds) {
  std::filesystem::create_directories(dataFolder);
  Engine::DataFolder::SetOverride(dataFolder);
  Engine::Log::CloseFile();
  Engine::LocalStore::Reload();
  Engine::Input::Reset();
  Engine::Random::InitState(seed);
  BattleResult result;
  {
    Services::Cloud cloud(dataFolder / "cloud.sqlite");
    Engine::Runtime runtime(Engine::Runtime::ClockKind::Manual);
    Scenes::RegisterScenes(runtime.scenes(), cloud);

    Engine::LocalStore::SetString(CloudManager::USER_ID_KEY, PROFILE_ID);
    Engine::LocalStore::SetInt(SaveSystem::TUTORIAL_STAGE_KEY, static_cast<int>(SaveSystem::TutorialStage::Finish));
    Services::Pending<void> write =
        cloud.database().Root().Child(std::string("users/") + PROFILE_ID).SetRawJson(Engine::ToJsonText(PlayerOf(rating)));
    write.Wait();

    runtime.scenes().LoadScene(Scenes::STARTUP_SCENE);
    for (int i = 0; i < START_UP_FRAME_LIMIT && runtime.scenes().GetActiveScene().buildIndex != Scenes::MENU_SCENE; ++i) {
      SettledFrame(cloud, runtime);
    }
    runtime.scenes().LoadScene(Scenes::BATTLE_SCENE);
    Engine::Audio::recording().Clear();
    SettledFrame(cloud, runtime);

    const float start = Engine::Time::time();
    Autopilot autopilot;
    while (Engine::Time::timeScale() > 0 && Engine::Time::time() - start < BATTLE_TIME_LIMIT) {
      autopilot.Act();
      const auto before = std::chrono::steady_clock::now();
      runtime.Step(FRAME);
      frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
    }
    const Gameplay::Towers::PlayerArmy& player = *Gameplay::Towers::PlayerArmy::Instance;
    const Gameplay::Towers::EnemyArmy& bot = *Gameplay::Towers::EnemyArmy::Instance;
    const Levels::LevelUI& hud = *Levels::LevelUI::Instance;
    result.finished = Engine::Time::timeScale() == 0;
    result.playerWon = IsShown(hud._completePopup);
    result.seconds = Engine::Time::time() - start;
    result.playerTowerHealth = player.tower->CurrentHealth();
    result.botTowerHealth = bot.tower->CurrentHealth();
    result.playerHired = player.SpawnedCount();
    result.botHired = bot.SpawnedCount();
    Services::Pending<Services::DataSnapshot> settle = cloud.database().Get("settle");
    settle.Wait();  // the rewards' writes are done before the cloud closes
  }
  Engine::Input::Reset();
  Engine::Log::CloseFile();
  Engine::DataFolder::Reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
  return result;
}

}  // namespace Valdrenn::Sim
