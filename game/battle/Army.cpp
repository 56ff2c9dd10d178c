/*
 * Runs one side's mana, spawn queue, formation and mode. A hire takes its mana and places at once
 * and waits in the queue; Update raises the event of the mode and hands the queue's head to
 * SpawnUnit, which takes a unit from the pool, lists it under its formation place and recounts the
 * power. A death comes back through OnUnitDead, which frees a hired unit's places and lays the
 * formation out again. Awake has to run before Start, which uses the tower fetched there. Leaving
 * Tower mode brings hidden units out through delayed routines.
 */
#include "game/battle/Army.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Tower.h"
#include "game/battle/TowerCannon.h"
#include "game/profile/SaveSystem.h"
#include "game/units/fighters/Ai.h"
#include "game/units/lane/ObjectPooler.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Gameplay::Towers {

namespace {

constexpr int ATTACK_TUTORIAL_MANA_COUNT = 40;
constexpr float SPAWN_FROM_TOWER_STEP = 0.3f;  // seconds between two hidden units coming out

// Places laid out by ResetArmyPlace with two units to a column at double spacing, instead of four.
bool IsBigPlace(int place) { return place == 0 || place == 3 || place == 5; }

}  // namespace

Army::Army() {
  for (int type = 0; type <= static_cast<int>(UnitStats::Type::Priority); ++type) {
    UnitTypesPower[static_cast<UnitStats::Type>(type)] = 0;
  }
}

void Army::Awake() {
  // The order matters: the pools below need the deck for their names and the maxUnitCount set by
  // InitializeTower for their size, and InitializeTower comes after the tower has been fetched.
  if (myCards.empty()) InitializeDeck();
  tower = GetComponent<Tower>();
  InitializeTower();
  // Both towers' health is on the battle screen, from the first frame and after every hit.
  tower->onHit.AddTemplateListener([this] { ShowTowerHealth(); }, Guard());
  _unitNamePrefix = isEnemyCoefficient == 1 ? "_Player" : "_Enemy";
  for (const Card* card : myCards) {
    ObjectPooler::Instance->AddPool(card->name + _unitNamePrefix, card->associatedTemplate, maxUnitCount);
  }
  _manaCount = SaveSystem::tutorialStage() == SaveSystem::TutorialStage::AttackTutorial
                   ? ATTACK_TUTORIAL_MANA_COUNT
                   : Levels::LevelManager::START_MANA_COUNT;
}

void Army::Start() {
  _currentMode = Mode::Defense;
  const Engine::Vector3 position = transform().position();
  _towerPositionX = position.x;
  // Puts the spawn point 3.4 units (2 * 1.7) from the tower on the side away from the formation:
  // with the tower at x = -10, the player's units come out at -13.4, while their formation starts
  // at -8.5.
  _spawnPoint->SetPosition(
      {_towerPositionX - static_cast<float>(isEnemyCoefficient) * SPAWN_OFFSET_FROM_TOWER * 1.7f, -1.4f, -1.4f});
  if (cannon) {
    cannon->Init(position + _cannonStartPosition, position + _cannonEndPosition, cannonDamage, isEnemyCoefficient);
    TowerCannon* brain = cannon.Get();
    TowerModeEvent.Subscribe(
        brain, [brain] { brain->OnTowerMode(); }, brain->Guard());
    DefenseModeEvent.Subscribe(
        brain, [brain] { brain->OnDefenseMode(); }, brain->Guard());
    AttackModeEvent.Subscribe(
        brain, [brain] { brain->OnAttackMode(); }, brain->Guard());
  }
  StartCoroutine(IncreaseMana());
  ShowTowerHealth();
}

void Army::ShowTowerHealth() const {
  ShowOnScreen([this](Levels::BattleScreen& hud) {
    hud.UpdateTowerHealth(!IsPlayerSide(), tower->CurrentHealth(), tower->MaxHealth());
  });
}

void Army::Update() {
  switch (_currentMode) {
    case Mode::Attack:
      AttackModeEvent.Raise();
      break;
    case Mode::Defense:
      DefenseModeEvent.Raise();
      break;
    case Mode::Tower:
      TowerModeEvent.Raise();
      break;
  }
  if (!_spawnQueue.empty()) {
    SpawnUnit(*_spawnQueue.front());
  } else {
    // An empty queue gathers no time, so the next card hired waits out its full cooldown.
    _timer = 0;
  }
}

Engine::Routine Army::IncreaseMana() {
  co_await Engine::WaitForSeconds(0.2f);
  while (true) {
    AddMana(Levels::LevelManager::Instance->isExtraTime() ? 4 : 2);
    // The wait is chosen at each tick, so a mode change counts only from the next one. With the
    // default 0.4 s, 2 mana a tick make 5 a second, and a third of that in Tower mode, where a
    // tick takes 1.2 s.
    co_await Engine::WaitForSeconds(_currentMode == Mode::Tower ? 3 * _manaGainTime : _manaGainTime);
  }
}

void Army::AddMana(int mana) { _manaCount += mana; }

bool Army::CanAddToSpawnQueue(const Card& card) const {
  return _currentUnitCount + card.stats.sizeInArmy <= maxUnitCount && _manaCount >= card.stats.manaCost;
}

int Army::QueuedCount(const Card& card) const {
  return static_cast<int>(
      std::ranges::count_if(_spawnQueue, [&card](const Card* queued) { return queued->Id == card.Id; }));
}

void Army::AddToSpawnQueue(int cardIndex) {
  if (cardIndex < 0 || cardIndex >= static_cast<int>(myCards.size())) return;
  const Card& card = *myCards[static_cast<std::size_t>(cardIndex)];
  if (CanAddToSpawnQueue(card)) {
    _spawnQueue.push_back(&card);
    // Places are taken at the hire, not when the unit comes out, so the queue can't outgrow the
    // army. SpawnUnit leaves this count alone; only a cancelled hire or the death of a hired unit
    // lowers it.
    _currentUnitCount += card.stats.sizeInArmy;
    _manaCount -= card.stats.manaCost;
    if (IsPlayerSide()) ShowQueue(card);
    return;
  }
  if (!IsPlayerSide()) return;
  // When both places and mana are lacking, the army counter is the one highlighted.
  const bool tooFewPlaces = _currentUnitCount + card.stats.sizeInArmy > maxUnitCount;
  ShowOnScreen([&](Levels::BattleScreen& hud) { tooFewPlaces ? hud.HighlightArmyCounter() : hud.HighlightManaBar(); });
}

void Army::ShowQueue(const Card& card) const {
  ShowOnScreen([&](Levels::BattleScreen& hud) {
    hud.UpdateHeroCounter(&card, QueuedCount(card));
    hud.UpdateMana(_manaCount);
    hud.UpdateArmyCount(_currentUnitCount, maxUnitCount);
  });
}

void Army::RemoveFromSpawnQueue(int heroIndex) {
  if (heroIndex < 0 || heroIndex >= static_cast<int>(myCards.size())) return;
  const Card& card = *myCards[static_cast<std::size_t>(heroIndex)];
  const auto newest = std::find_if(_spawnQueue.rbegin(), _spawnQueue.rend(),
                                   [&card](const Card* queued) { return queued->Id == card.Id; });
  if (newest == _spawnQueue.rend()) return;
  const Card& removed = **newest;
  // A reverse iterator's base() lies one past its element, hence the step by std::next. In a queue
  // A, B, A, cancelling A erases index 2 and keeps the older A's turn. `removed` stays valid, as
  // the queue holds only pointers to the cards.
  _spawnQueue.erase(std::next(newest).base());
  _currentUnitCount -= removed.stats.sizeInArmy;
  _manaCount += removed.stats.manaCost;
  if (IsPlayerSide()) ShowQueue(card);
}

void Army::SpawnUnit(const Card& card) {
  if (_timer >= card.stats.spawnCooldown) {
    _timer = 0;
    Engine::GameObject& spawned =
        ObjectPooler::Instance->SpawnFromPool(card.name + _unitNamePrefix, _spawnPoint->position(), 0);
    Unit* unit = spawned.GetComponent<Unit>();
    const int level = GetCardLevel(card);
    unit->SetUnitStats(level, isEnemyCoefficient, card.stats, false);
    AddUnitToArmy(unit);
    // RecountPower counts only units that are both listed and in this set, so both entries must be
    // made before it runs. The two OnSpawnUnit hooks still see the power sums without the new
    // unit.
    _hiredUnits.insert(unit);
    ++_spawnedCount;
    _spawnQueue.erase(_spawnQueue.begin());
    OnSpawnUnit(_spawnQueue, card);
    OnSpawnUnit(unit);
    RecountPower();
    return;
  }
  if (IsPlayerSide()) {
    // Falls from 1 towards 0: with a cooldown of 4 s and 1 s gathered, it is 0.75. A cooldown of 0
    // never gets here, because the test above has already let the unit out, so nothing is divided
    // by 0.
    const float cooldownLeft = (card.stats.spawnCooldown - _timer) / card.stats.spawnCooldown;
    ShowOnScreen([&](Levels::BattleScreen& hud) { hud.UpdateHeroCooldown(&card, cooldownLeft); });
  }
  _timer += Engine::Time::deltaTime() * (Levels::LevelManager::Instance->isExtraTime() ? 2.0f : 1.0f);
}

void Army::OnSpawnUnit(const std::vector<const Card*>&, const Card&) {}

void Army::OnSpawnUnit(Unit*) {}

void Army::UnitDead(Unit*) {}

void Army::AddUnitToArmy(Unit* unit) {
  // A unit that joins while the army hides in its tower is hidden too; SpawnFromTower brings it
  // out with the others.
  if (_currentMode == Mode::Tower && unit->armyPlace != NOT_IN_ARMY) unit->gameObject().SetActive(false);
  Units.at(static_cast<std::size_t>(unit->armyPlace)).push_back(unit);
  grid.Invalidate();
  ResetPositionInArmy();
}

void Army::ResetPositionInArmy() {
  float offset = _towerPositionX + static_cast<float>(isEnemyCoefficient) * FIRST_UNIT_X_POS;
  for (int place = 0; place < NOT_IN_ARMY; ++place)
    ResetArmyPlace(Units[static_cast<std::size_t>(place)], offset, IsBigPlace(place));
}

// Fills columns from the outermost inwards, so the first units of the list stand farthest from the
// tower. Six units of a small place make lastColumn 1 and rest 2: units 0 to 3 stand 1.2 beyond
// `offset`, units 4 and 5 stand 0.4 beyond it, and `offset` then moves on by 1.6. An empty place
// must not move it, since lastColumn comes out as 0 there too and would leave a gap one column
// wide.
void Army::ResetArmyPlace(const std::vector<Unit*>& units, float& offset, bool isBig) {
  const int n = static_cast<int>(units.size());
  const int perColumn = isBig ? 2 : 4;
  const float width = isBig ? 2.0f : 1.0f;
  const float rowShift = isBig ? 0.125f : 0.0f;
  const int lastColumn = (n - 1) / perColumn;
  const int rest = n - (n / perColumn) * perColumn;
  const float side = static_cast<float>(isEnemyCoefficient);
  for (int i = 0; i < n; ++i) {
    const int column = i / perColumn;
    const int row = i - column * perColumn;
    // A last, incomplete column is centred on the height of a full one.
    const float base = i >= n - rest ? FIRST_UNIT_Y_POS - 0.4f * static_cast<float>(4 - rest) : FIRST_UNIT_Y_POS;
    // In a small place a full column runs from 0.6 down to -1.8, centred on -0.6. With two units
    // left over, the base drops by 0.8 to -0.2, which gives rows at -0.2 and -1.0 around the same
    // centre.
    const float y = base - width * UNIT_POS_OFFSET * (rowShift + static_cast<float>(row));
    if (_currentMode != Mode::Tower) {
      const float x = offset + side * width * UNIT_POS_OFFSET * (static_cast<float>(lastColumn - column) + 0.5f);
      units[static_cast<std::size_t>(i)]->ai->armyPoint = {x, y, y};
    }
  }
  if (n > 0) offset += side * width * UNIT_POS_OFFSET * static_cast<float>(lastColumn + 1);
}

void Army::ActivateAttackMode() {
  if (_currentMode == Mode::Attack) return;
  LeaveTower();
  _currentMode = Mode::Attack;
}

void Army::ActivateDefenseMode() {
  if (_currentMode == Mode::Defense) return;
  LeaveTower();
  _currentMode = Mode::Defense;
  // Has to follow the change of mode, as ResetArmyPlace writes no points while the mode is still
  // Tower. This catches up on units that joined or died in the meantime.
  ResetPositionInArmy();
}

void Army::ActivateTowerMode() {
  if (_currentMode == Mode::Tower) return;
  const Engine::Vector3 door = _spawnPoint->position();
  for (const std::vector<Unit*>& place : Units) {
    for (Unit* unit : place) unit->ai->spawnPoint = door;
  }
  isArmyHide = true;
  _currentMode = Mode::Tower;
}

void Army::LeaveTower() {
  if (!isArmyHide) return;
  SpawnFromTower();
  isArmyHide = false;
}

void Army::SpawnFromTower() {
  int comingOut = 0;
  // Goes from the last place down to place 0, with one running count over all of them: the first
  // unit appears after 2.5 s, the third after 3.1 s. Dead units are skipped without using up a
  // step.
  for (int place = NOT_IN_ARMY; place >= 0; --place) {
    for (Unit* unit : Units[static_cast<std::size_t>(place)]) {
      if (unit->CurrentHealth() <= 0) continue;
      StartCoroutine(
          ActivatingUnit(unit, _spawnFromTowerCooldown + SPAWN_FROM_TOWER_STEP * static_cast<float>(comingOut)));
      ++comingOut;
    }
  }
}

Engine::Routine Army::ActivatingUnit(Unit* unit, float time) {
  co_await Engine::WaitForSeconds(time);
  // A unit that died meanwhile has left its list (and may be back in its pool): it stays where it is.
  if (_currentMode != Mode::Tower && IsInArmy(unit)) unit->gameObject().SetActive(true);
}

bool Army::IsInArmy(const Unit* unit) const {
  const std::vector<Unit*>& place = Units.at(static_cast<std::size_t>(unit->armyPlace));
  return std::ranges::find(place, unit) != place.end();
}

void Army::OnUnitDead(Unit* unit) {
  // A second report of the same death ends here, because the first took the unit off its list; its
  // places are given back only once.
  if (!IsInArmy(unit)) return;
  // A summoned minion took no places and brought no power: its death gives nothing back.
  if (_hiredUnits.erase(unit) > 0) _currentUnitCount -= unit->SizeInArmy();
  // The hook runs before the recount, so the power sums it can read still include a hired unit
  // that has just died.
  UnitDead(unit);
  std::erase(Units[static_cast<std::size_t>(unit->armyPlace)], unit);
  grid.Invalidate();
  RecountPower();
  ResetPositionInArmy();
}

void Army::RecountPower() {
  // Summed afresh over the living hired units in list order: a running float sum kept by adding on each hire and
  // subtracting on each death does not come back to 0, and the bot's rules test these sums against 0.
  _powerCoefficient = 0;
  // Set to 0 rather than cleared, so that a type without living units keeps its entry.
  for (auto& [type, power] : UnitTypesPower) power = 0;
  for (const std::vector<Unit*>& place : Units) {
    for (const Unit* unit : place) {
      if (!_hiredUnits.contains(unit)) continue;
      _powerCoefficient += unit->PowerCoefficient();
      UnitTypesPower[unit->type()] += unit->PowerCoefficient();
    }
  }
}

float Army::GetDefenseCoefficient() const {
  float sum = 0;
  for (const auto& [type, power] : UnitTypesPower) {
    if (type != UnitStats::Type::Rusher && type != UnitStats::Type::Priority) sum += power;
  }
  return sum;
}

float Army::GetAttackCoefficient() const {
  float sum = 0;
  for (const auto& [type, power] : UnitTypesPower) {
    if (type != UnitStats::Type::Guardian && type != UnitStats::Type::Priority) sum += power;
  }
  return sum;
}

}  // namespace Valdrenn::Gameplay::Towers
