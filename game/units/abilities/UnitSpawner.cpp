/*
 * Registers a minion pool in Start and draws one minion per spawn point from it in Spawning, which
 * subclasses call at their own time. Both build the pool's key from card name and side, so Start
 * must have run first.
 */
#include "game/units/abilities/UnitSpawner.h"

#include "engine/core/GameObject.h"
#include "game/core/Card.h"
#include "game/units/fighters/Ai.h"
#include "game/units/lane/ObjectPooler.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void UnitSpawner::Awake() { _myUnit = GetComponent<Unit>(); }

void UnitSpawner::Start() {
  // Keeps the two sides' pools apart: a card named Imp gives Imp_Player or Imp_Enemy.
  _unitNamePrefix = _myUnit->ai->isEnemyCoefficient == 1 ? "_Player" : "_Enemy";
  ObjectPooler::Instance->AddPool(_spawnUnit->name + _unitNamePrefix, _spawnUnit->associatedTemplate,
                                  MINION_POOL_SIZE);
}

void UnitSpawner::Spawning() {
  const std::string tag = _spawnUnit->name + _unitNamePrefix;
  for (const Engine::Ref<Engine::Transform>& point : _spawnPoints) {
    Unit* minion = ObjectPooler::Instance->SpawnFromPool(tag, point->position(), 0).GetComponent<Unit>();
    minion->SetUnitStats(_myUnit->Level(), _myUnit->ai->isEnemyCoefficient, _spawnUnit->stats, true);
    minion->onHit.AddListener([this] { _myUnit->onHit.Invoke(); }, Guard());
    minion->onDead.AddListener([this] { OnSummonerDead(); }, Guard());
  }
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
