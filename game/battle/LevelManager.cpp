#include "game/battle/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/app/AudioSystem.h"
#include "game/app/LoadSceneManager.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/hud/LevelUI.h"
#include "game/profile/SaveSystem.h"
#include "game/units/ObjectPooler.h"
#include "services/analytics/Analytics.h"

namespace Valdrenn::Levels {

namespace {

using Stage = SaveSystem::TutorialStage;
using Gameplay::Towers::EnemyArmy;
using Gameplay::Towers::PlayerArmy;

constexpr float ATTACK_TUTORIAL_ARENA_LENGTH = 24;
constexpr float DEFENSE_TUTORIAL_ARENA_LENGTH = 21.5f;
constexpr float MIN_ARENA_LENGTH = 21;
constexpr float MAX_ARENA_LENGTH = 32;

constexpr float FIRST_BUBBLE_DELAY = 5;
constexpr float MIN_BUBBLE_INTERVAL = 8;
constexpr float MAX_BUBBLE_INTERVAL = 22;
constexpr float MIN_BUBBLE_Y = 2;
constexpr float MAX_BUBBLE_Y = 3.7f;
constexpr float BUBBLE_EDGE_MARGIN = 4;  // bubbles keep this far from both towers

constexpr int MIN_GOLD_REWARD = 8;
constexpr int MAX_GOLD_REWARD = 11;

void LoadLevelScene() { LoadSceneManager::Instance->LoadLevelScene(); }
void LoadMenuScene() { LoadSceneManager::Instance->LoadMenuScene(); }

}  // namespace

void LevelManager::Awake() {
  Instance = this;
  Engine::Time::SetTimeScale(1);
  switch (SaveSystem::tutorialStage()) {
    case Stage::AttackTutorial:
      _arenaLength = ATTACK_TUTORIAL_ARENA_LENGTH;
      ShowTutorialButtons({0, 6}, {1, 2, 3, 4, 5});
      _completeButton->onClick.AddListener(LoadLevelScene);
      _defeatButton->onClick.AddListener(LoadLevelScene);
      break;
    case Stage::DefenseTutorial:
      _arenaLength = DEFENSE_TUTORIAL_ARENA_LENGTH;
      ShowTutorialButtons({0, 1, 4, 5, 6}, {2, 3});
      _buttons[0]->interactable = false;
      _completeButton->onClick.AddListener(LoadMenuScene);
      _defeatButton->onClick.AddListener(LoadLevelScene);
      break;
    default:
      LayOutArenaVariant();
      _arenaLength = Engine::Random::Range(MIN_ARENA_LENGTH, MAX_ARENA_LENGTH);
      _completeButton->onClick.AddListener(LoadMenuScene);
      _defeatButton->onClick.AddListener(LoadMenuScene);
      break;
  }
}

void LevelManager::ShowTutorialButtons(std::initializer_list<int> shown, std::initializer_list<int> hidden) {
  for (int index : shown) _buttons.at(index)->gameObject().SetActive(true);
  for (int index : hidden) _buttons.at(index)->gameObject().SetActive(false);
}

void LevelManager::LayOutArenaVariant() {
  const int variant = Engine::Random::Range(0, static_cast<int>(_backgroundVariants.size()));
  for (Engine::ShapeRenderer* renderer : _background) renderer->parts = _backgroundVariants.at(variant);
  for (Engine::ShapeRenderer* renderer : _foreground) renderer->parts = _foregroundVariants.at(variant);
}

void LevelManager::Start() {
  AudioSystem::Instance->StartGameplay();
  Engine::Transform& enemy = EnemyArmy::Instance->transform();
  const Engine::Vector3 position = enemy.position();
  enemy.SetPosition({_arenaLength, position.y, position.z});
  StartCoroutine(MakeManaBubbles());
  StartCoroutine(CountdownTimer());
}

void LevelManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

Engine::Routine LevelManager::MakeManaBubbles() {
  co_await Engine::WaitForSeconds(FIRST_BUBBLE_DELAY);
  while (true) {
    co_await Engine::WaitForSeconds(Engine::Random::Range(MIN_BUBBLE_INTERVAL, MAX_BUBBLE_INTERVAL));
    const float y = Engine::Random::Range(MIN_BUBBLE_Y, MAX_BUBBLE_Y);
    const float x = Engine::Random::Range(BUBBLE_EDGE_MARGIN, _arenaLength - BUBBLE_EDGE_MARGIN);
    Gameplay::ObjectPooler::Instance->SpawnFromPool(_manaBubble->name, {x, y, 0}, 0, _manaBubble);
  }
}

Engine::Routine LevelManager::CountdownTimer() {
  _timer = REGULAR_TIME;
  int expiries = 0;
  while (expiries < 2) {
    do {
      co_await Engine::WaitForSeconds(1);
      _timer -= 1;
    } while (_timer > 0);
    _timer = EXTRA_TIME;
    _isExtraTime = true;
    expiries += 1;
  }
  if (PlayerArmy::Instance->tower->CurrentHealth() < EnemyArmy::Instance->tower->CurrentHealth()) {
    Defeat();
  } else {
    Complete();
  }
}

void LevelManager::AdvanceStage(bool won) {
  switch (SaveSystem::tutorialStage()) {
    case Stage::AttackTutorial:
      SaveSystem::SetTutorialStage(Stage::DefenseTutorial);
      Services::Analytics::LogEvent(won ? "tutorial_AttackTutorial_complete" : "tutorial_AttackTutorial_lose");
      break;
    case Stage::DefenseTutorial:
      SaveSystem::SetTutorialStage(Stage::ChestOpening);
      Services::Analytics::LogEvent(won ? "tutorial_DefenseTutorial_complete" : "tutorial_DefenseTutorial_lose");
      break;
    default:
      Services::Analytics::LogEvent(won ? "match_making_win" : "match_making_lose");
      break;
  }
}

bool LevelManager::EndBattle() {
  if (_isEnded) return false;
  _isEnded = true;
  return true;
}

void LevelManager::Complete() {
  if (!EndBattle()) return;
  const int reward = Engine::Random::Range(MIN_GOLD_REWARD, MAX_GOLD_REWARD + 1);
  LevelUI::Instance->ShowCompletePanel(reward, EXPERIENCE_REWARD);
  SaveSystem::SetGold(SaveSystem::Gold() + reward);
  SaveSystem::SetRating(SaveSystem::Rating() + RATING_REWARD);
  SaveSystem::SetExperience(SaveSystem::Experience() + EXPERIENCE_REWARD);
  AudioSystem::Instance->sounds->PlayOneShot(completeSound);
  Engine::Time::SetTimeScale(0);
  AdvanceStage(true);
}

int LevelManager::RatingLoss(int rating) {
  if (rating <= 500) return rating / 50;
  if (rating <= 1000) return 10;
  return rating / 100;
}

void LevelManager::Defeat() {
  if (!EndBattle()) return;
  const int rating = SaveSystem::Rating();
  SaveSystem::SetRating(rating - RatingLoss(rating));
  LevelUI::Instance->ShowLosePanel(rating);
  AudioSystem::Instance->sounds->PlayOneShot(defeatSound);
  Engine::Time::SetTimeScale(0);
  AdvanceStage(false);
}

}  // namespace Valdrenn::Levels
