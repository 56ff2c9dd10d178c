// The bot's decisions during a battle: its way of playing (hiring, counter-picks, mode choice), its hit memory and
// the tutorial scripts.
#include "engine/time/Time.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/profile/SaveSystem.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Gameplay::Towers {

namespace {

using Stage = SaveSystem::TutorialStage;

// The handicaps of the defense tutorial's bot: it retreats readily and attacks readily.
constexpr float DEFENSE_TUTORIAL_DEFENSE_HANDICAP = 1.0f;
constexpr float DEFENSE_TUTORIAL_ATTACK_HANDICAP = 0.8f;

const PlayerArmy& Player() { return *PlayerArmy::Instance; }

}  // namespace

void EnemyArmy::StartDecisions() {
  BotPlay& play = _play.emplace(*this, Player());
  switch (SaveSystem::tutorialStage()) {
    case Stage::AttackTutorial:
      _decisions.push_back(StartCoroutine(AttackTutorialReailizing()));
      break;
    case Stage::DefenseTutorial:
      _decisions.push_back(StartCoroutine(DefenseTutorialReailizing()));
      play.SetHandicaps(DEFENSE_TUTORIAL_DEFENSE_HANDICAP, DEFENSE_TUTORIAL_ATTACK_HANDICAP);
      _decisions.push_back(StartCoroutine(play.ChoosingMode()));
      break;
    default:
      play.DrawHandicaps(SaveSystem::Rating());
      _decisions.push_back(StartCoroutine(play.SpawningUnits()));
      _decisions.push_back(StartCoroutine(play.ChoosingMode()));
      break;
  }
}

void EnemyArmy::StopDecisions() {
  for (const Engine::RoutineHandle& decision : _decisions) StopCoroutine(decision);
  _decisions.clear();
}

void EnemyArmy::StartAgre() { _play->hit.Hit(); }

void EnemyArmy::OnSpawnUnit(Unit* unit) {
  unit->onHit.AddListener([this] { StartAgre(); }, Guard());
}

void EnemyArmy::Update() {
  Army::Update();
  _play->hit.Step(Engine::Time::deltaTime());
}

Engine::Routine EnemyArmy::SpawnEnemies(int cardIndex, int enemyCount) {
  return _play->SpawnEnemies(cardIndex, enemyCount);
}

Engine::Routine EnemyArmy::AttackTutorialReailizing() {
  co_await Engine::WaitForSeconds(1);
  Engine::Routine first = SpawnEnemies(0, 1);
  co_await std::move(first);
  co_await Engine::WaitForSeconds(20);
  Engine::Routine second = SpawnEnemies(0, 1);
  co_await std::move(second);
  co_await Engine::WaitForSeconds(12);
  ActivateTowerMode();
  co_await Engine::WaitForSeconds(6);
  while (true) {
    // The bot hides only when it has nobody out and the player attacks: the lesson's tower is then defended by
    // its cannon.
    if (CurrentUnitCount() != 0 || Player().CurrentMode() != Mode::Attack) {
      ActivateDefenseMode();
    } else {
      ActivateTowerMode();
    }
    Engine::Routine hiring = SpawnEnemies(0, 1);
    co_await std::move(hiring);
    co_await Engine::WaitForSeconds(8.5f);
  }
}

Engine::Routine EnemyArmy::DefenseTutorialReailizing() {
  co_await Engine::WaitForSeconds(1);
  Engine::Routine opening = SpawnEnemies(0, 2);
  co_await std::move(opening);
  co_await Engine::WaitForSeconds(30);
  while (true) {
    Engine::Routine hiring = SpawnEnemies(0, 1);
    co_await std::move(hiring);
    co_await Engine::WaitForSeconds(7.5f);
  }
}

}  // namespace Valdrenn::Gameplay::Towers
