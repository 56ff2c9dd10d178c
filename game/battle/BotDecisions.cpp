// The bot's decisions during a battle: hiring, counter-picks, mode choice, hit memory and the tutorial scripts.
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/LevelManager.h"
#include "game/battle/PlayerArmy.h"
#include "game/core/MainSettings.h"
#include "game/profile/SaveSystem.h"
#include "game/units/Unit.h"

namespace Valdrenn::Gameplay::Towers {

namespace {

using Stage = SaveSystem::TutorialStage;

constexpr float OPENING_BUDGET = 120;  // mana budget of the opening batch and of a pass without counter-picks
constexpr float RANDOM_BUDGET = 100;   // budget of the batch that weaker players meet now and then
constexpr float MIN_MODE_PAUSE = 2;
constexpr float MAX_MODE_PAUSE = 6;

// The handicaps of the defense tutorial's bot: it retreats readily and attacks readily.
constexpr float DEFENSE_TUTORIAL_DEFENSE_HANDICAP = 1.0f;
constexpr float DEFENSE_TUTORIAL_ATTACK_HANDICAP = 0.8f;

void Activate(Army& army, Army::Mode mode) {
  switch (mode) {
    case Army::Mode::Tower: army.ActivateTowerMode(); break;
    case Army::Mode::Defense: army.ActivateDefenseMode(); break;
    case Army::Mode::Attack: army.ActivateAttackMode(); break;
  }
}

const PlayerArmy& Player() { return *PlayerArmy::Instance; }

}  // namespace

void EnemyArmy::StartDecisions() {
  switch (SaveSystem::tutorialStage()) {
    case Stage::AttackTutorial:
      _decisions.push_back(StartCoroutine(AttackTutorialReailizing()));
      break;
    case Stage::DefenseTutorial:
      _decisions.push_back(StartCoroutine(DefenseTutorialReailizing()));
      _defenseHandicap = DEFENSE_TUTORIAL_DEFENSE_HANDICAP;
      _attackHandicap = DEFENSE_TUTORIAL_ATTACK_HANDICAP;
      _decisions.push_back(StartCoroutine(BotChoosingMode()));
      break;
    default:
      _defenseHandicap = GetHandicap(BotRules::DEFENSE_HANDICAP_ETHALON);
      _attackHandicap = GetHandicap(BotRules::ATTACK_HANDICAP_ETHALON);
      _decisions.push_back(StartCoroutine(BotSpawningUnits()));
      _decisions.push_back(StartCoroutine(BotChoosingMode()));
      break;
  }
}

void EnemyArmy::StopDecisions() {
  for (const Engine::RoutineHandle& decision : _decisions) StopCoroutine(decision);
  _decisions.clear();
}

float EnemyArmy::GetHandicap(float ethalon) const { return BotRules::Handicap(ethalon, SaveSystem::Rating()); }

float EnemyArmy::PowerInDefense() const { return GetDefenseCoefficient() / Player().GetAttackCoefficient(); }

float EnemyArmy::PowerInAttack() const { return GetAttackCoefficient() / Player().GetDefenseCoefficient(); }

void EnemyArmy::StartAgre() { _hit.Hit(); }

void EnemyArmy::OnSpawnUnit(Unit* unit) {
  unit->onHit.AddListener([this] { StartAgre(); }, Guard());
}

void EnemyArmy::Update() {
  Army::Update();
  _hit.Step(Engine::Time::deltaTime());
}

Engine::Routine EnemyArmy::BotChoosingMode() {
  while (true) {
    const Levels::LevelManager& match = *Levels::LevelManager::Instance;
    const BotRules::Situation situation{
        .botPower = PowerCoefficient(),
        .playerMode = Player().CurrentMode(),
        .playerRusherPower = Player().UnitTypesPower.at(UnitStats::Type::Rusher),
        .botRusherPower = UnitTypesPower.at(UnitStats::Type::Rusher),
        .isExtraTime = match.isExtraTime(),
        .timer = match.timer(),
        .isHit = _hit.isHit,
        .powerInDefense = PowerInDefense(),
        .powerInAttack = PowerInAttack(),
        .defenseHandicap = _defenseHandicap,
        .attackHandicap = _attackHandicap,
    };
    Activate(*this, BotRules::ChooseMode(situation));
    const float pause = Engine::Random::Range(MIN_MODE_PAUSE, MAX_MODE_PAUSE);
    co_await Engine::WaitForSeconds(pause);
  }
}

Engine::Routine EnemyArmy::SpawnEnemies(int cardIndex, int enemyCount) {
  if (cardIndex < 0 || cardIndex >= static_cast<int>(myCards.size())) co_return;
  const Card& card = *myCards[static_cast<std::size_t>(cardIndex)];
  for (int i = 0; i < enemyCount; ++i) {
    while (!CanAddToSpawnQueue(card)) co_await Engine::WaitForSeconds(1);
    AddToSpawnQueue(cardIndex);
  }
}

Engine::Routine EnemyArmy::SpawnRandomBatch(float budget) {
  const int cardIndex = Engine::Random::Range(0, static_cast<int>(myCards.size()));
  if (cardIndex >= static_cast<int>(myCards.size())) co_return;
  const int count =
      BotRules::DrawCount(budget, static_cast<float>(myCards[static_cast<std::size_t>(cardIndex)]->stats.manaCost));
  Engine::Routine hiring = SpawnEnemies(cardIndex, count);
  co_await std::move(hiring);
}

Engine::Routine EnemyArmy::SpawnContrPeak(BotRules::TypeSet preferPeak, BotRules::TypeSet secondPeak,
                                          float powerCoefficient) {
  const std::vector<int> counters = BotRules::CounterCards(myCards, preferPeak, secondPeak);
  if (counters.empty()) {
    Engine::Routine hiring = SpawnEnemies(Engine::Random::Range(0, static_cast<int>(myCards.size())), 1);
    co_await std::move(hiring);
    co_return;
  }
  for (const int cardIndex : counters) {
    const int count =
        BotRules::DrawCount(powerCoefficient, myCards[static_cast<std::size_t>(cardIndex)]->stats.powerCoefficient);
    Engine::Routine hiring = SpawnEnemies(cardIndex, count);
    co_await std::move(hiring);
  }
}

Engine::Routine EnemyArmy::BotSpawningUnits() {
  co_await Engine::WaitForSeconds(1);
  Engine::Routine opening = SpawnRandomBatch(OPENING_BUDGET);
  co_await std::move(opening);
  while (true) {
    co_await Engine::WaitForSeconds(1);
    const float ratingShare =
        static_cast<float>(SaveSystem::Rating()) / static_cast<float>(MainSettings::MAX_RATING_COUNT);
    if (Engine::Random::value() > ratingShare) {
      Engine::Routine batch = SpawnRandomBatch(RANDOM_BUDGET);
      co_await std::move(batch);
    }
    bool countered = false;
    for (const BotRules::CounterRow& row : BotRules::COUNTER_TABLE) {
      const float power = Player().UnitTypesPower.at(row.against);
      if (!(power > 0)) continue;
      countered = true;
      Engine::Routine counter = SpawnContrPeak(row.preferred, row.second, power);
      co_await std::move(counter);
    }
    if (!countered) {
      Engine::Routine batch = SpawnRandomBatch(OPENING_BUDGET);
      co_await std::move(batch);
    }
  }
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
