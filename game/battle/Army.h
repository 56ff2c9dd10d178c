#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "game/core/Card.h"
#include "game/core/UnitStats.h"
#include "game/units/lane/ArmyView.h"

namespace Valdrenn::Levels {
class BattleScreen;
}  // namespace Valdrenn::Levels

namespace Valdrenn::Gameplay::Units {
class Unit;
class TowerCannon;
}  // namespace Valdrenn::Gameplay::Units

namespace Valdrenn::Gameplay::Towers {

class Tower;
using Units::TowerCannon;
using Units::Unit;

// One side of a battle: its deck, mana and mana income, the queue of hired cards, the units in the field by
// formation place and the points they walk to, and the side's mode. Every frame it raises the event of its mode,
// which every brain of the side (its units and its tower cannon) is subscribed to, then lets the head of its
// spawn queue come out once that card's cooldown has run. It sits on the scene object of its tower. Its fighters
// see it as their ArmyView.
class Army : public Engine::Behaviour, public Units::ArmyView {
 public:
  enum class Mode : int { Tower = 0, Defense = 1, Attack = 2 };

  static constexpr int NOT_IN_ARMY = 7;  // the place without a formation point

  // Set by the template / scene builder.
  std::vector<const Card*> myCards;  // the deck; filled by InitializeDeck when the scene leaves it empty

  bool isArmyHide = false;  // from the switch to Tower mode until the army leaves it again

  Mode CurrentMode() const { return _currentMode; }
  // Places in use: the queued cards and the living hired units.
  int CurrentUnitCount() const { return _currentUnitCount; }
  // The side's mana; no upper limit.
  int ManaCount() const { return _manaCount; }
  // Hired units that have come out of the spawn queue since the battle began.
  int SpawnedCount() const { return _spawnedCount; }

  // Set by the template / scene builder.
  Engine::Ref<Engine::Transform> _spawnPoint;  // where units come out, and the door they hide through
  Engine::Ref<TowerCannon> cannon;             // may be absent
  Engine::Ref<Levels::BattleScreen> screen;    // where the player's side shows its changes; may be absent
  Engine::Vector3 _cannonStartPosition;        // hidden position, relative to the army
  Engine::Vector3 _cannonEndPosition;          // firing position, relative to the army
  // Played on each of the player's own mode changes (PlayerArmy); the bot changes mode in silence.
  Engine::AudioClip towerModeSound;
  Engine::AudioClip defenseModeSound;
  Engine::AudioClip attackModeSound;

  int cannonDamage = 0;   // set by InitializeTower
  int maxUnitCount = 20;  // capacity in places; also the size of each unit pool

  float PowerCoefficient() const { return _powerCoefficient; }
  // Summed powerCoefficient of the living hired units, per type; all eight types from construction.
  std::map<UnitStats::Type, float> UnitTypesPower;
  const std::string& UnitNamePrefix() const { return _unitNamePrefix; }

  Army();

  Engine::Transform& transform() const override { return Behaviour::transform(); }

  // Whether the card fits into the free places and the mana. Changes nothing.
  bool CanAddToSpawnQueue(const Card& card) const;
  // Hires one unit of deck card `cardIndex`: pays, takes its places and queues it. A card that does not fit is
  // refused (on the player's side with a highlight of the army counter, else of the mana bar); a slot outside
  // the deck changes nothing.
  void AddToSpawnQueue(int cardIndex);
  // Cancels the newest queued unit of deck card `heroIndex`, giving back its mana and places. A slot outside the
  // deck, or a card with nothing queued, changes nothing.
  void RemoveFromSpawnQueue(int heroIndex);
  // Lets `card`, the head of the queue, come out once the spawn timer has reached its cooldown.
  void SpawnUnit(const Card& card);
  void AddUnitToArmy(Unit* unit) override;
  // Recomputes the formation points of every unit (kept as they are in Tower mode).
  void ResetPositionInArmy();
  void OnUnitDead(Unit* unit) override;
  // Strength of the army: power over every type but Rusher and Priority (defense), Guardian and Priority (attack).
  float GetDefenseCoefficient() const;
  float GetAttackCoefficient() const;

  virtual void ActivateAttackMode();
  virtual void ActivateDefenseMode();
  virtual void ActivateTowerMode();
  void AddMana(int mana) override;

 protected:
  virtual void InitializeDeck() = 0;
  // Sets the tower's health, cannonDamage, maxUnitCount and the HUD's name plate.
  virtual void InitializeTower() = 0;
  // Creation step: the deck, the tower, the pools and the starting mana.
  void Awake() override;
  // Before the first frame: Defense mode, the spawn point, the cannon and the mana income.
  void Start() override;
  void Update() override;
  // The level at which this side's units of that card are made.
  virtual int GetCardLevel(const Card& card) = 0;
  // After a hired unit came out, with the queue already shortened.
  virtual void OnSpawnUnit(const std::vector<const Card*>& spawnQueue, const Card& card);
  // Right after the previous one, with the new unit.
  virtual void OnSpawnUnit(Unit* unit);
  // A unit of the army died; its places are already given back and it is still in its list.
  virtual void UnitDead(Unit* unit);

  bool IsPlayerSide() const { return isEnemyCoefficient == 1; }
  // Runs `show(screen)` when the battle has a screen.
  template <class Show>
  void ShowOnScreen(Show&& show) const {
    if (Levels::BattleScreen* live = screen.Get()) show(*live);
  }
  // How many queued entries are of the card with that Id.
  int QueuedCount(const Card& card) const;
  // Shows the card's queued count, the mana and the places in use.
  void ShowQueue(const Card& card) const;

  int isEnemyCoefficient = 1;  // the side: 1 player, -1 bot
  float _manaGainTime = 0.4f;  // seconds between two mana ticks outside Tower mode

 private:
  static constexpr float FIRST_UNIT_Y_POS = 0.6f;
  static constexpr float FIRST_UNIT_X_POS = 1.5f;
  static constexpr float UNIT_POS_OFFSET = 0.8f;
  static constexpr float SPAWN_OFFSET_FROM_TOWER = 2;

  // Lays out one place's units in columns from `offset` outwards and advances `offset` past them.
  void ResetArmyPlace(const std::vector<Unit*>& units, float& offset, bool isBig);
  // A hidden army comes out of its tower on leaving Tower mode.
  void LeaveTower();
  // Brings the hidden units back out one by one.
  void SpawnFromTower();
  Engine::Routine IncreaseMana();
  // Shows a hidden unit after `time` unless the army is back in Tower mode or the unit has left the army.
  Engine::Routine ActivatingUnit(Unit* unit, float time);
  bool IsInArmy(const Unit* unit) const;

  int _currentUnitCount = 0;
  float _spawnFromTowerCooldown = 2.5f;
  Mode _currentMode = Mode::Defense;
  float _towerPositionX = 0;
  int _manaCount = 0;
  int _spawnedCount = 0;
  std::vector<const Card*> _spawnQueue;  // paid for and waiting, oldest first
  float _timer = 0;                      // gathered towards the head's cooldown
  // PowerCoefficient and UnitTypesPower summed over the living hired units.
  void RecountPower();
  void ShowTowerHealth() const;

  float _powerCoefficient = 0;
  std::set<const Unit*> _hiredUnits;  // the living units that came out of the spawn queue (not minions)
  std::string _unitNamePrefix;
};

}  // namespace Valdrenn::Gameplay::Towers
