#pragma once
#include <map>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/battle/Army.h"
#include "game/battle/BotRules.h"

namespace Valdrenn::Gameplay::Towers {

// The bot's side: the same rules as the player's army, mirrored (isEnemyCoefficient -1, tower at the far end of
// the arena). Its deck comes from the arenas within reach of the player's rating, each card at a level drawn
// from that rating, and its tower, cannon and capacity from a level of its own. Its decisions are timed routines:
// one hires (an opening batch, random batches, counter-picks against the player's unit types), one picks the mode
// every 2 to 6 s, and in the two tutorial battles a fixed script hires instead.
class EnemyArmy final : public Army {
 public:
  static inline EnemyArmy* Instance = nullptr;

  static constexpr const char* TUTORIAL_BOT_NAME = "Trainer Bob";
  static constexpr int DECK_SIZE = 4;

  // Notes a hit on one of the bot's units (listener of each hired unit's onHit).
  void StartAgre();
  // Stops the decision routines; the army goes on by the core's rules alone (a side that stands still).
  void StopDecisions();

  bool isHit() const { return _hit.isHit; }
  float defenseHandicap() const { return _defenseHandicap; }
  float attackHandicap() const { return _attackHandicap; }

 protected:
  void InitializeDeck() override;
  void InitializeTower() override;
  // Sets the side before the army core's creation step; the bot's decision routines start after it.
  void Awake() override;
  void OnDestroy() override;
  int GetCardLevel(const Card& card) override;
  // The core's step, then the hit memory's.
  void Update() override;
  using Army::OnSpawnUnit;
  void OnSpawnUnit(Unit* unit) override;

 private:
  // The tutorial deck: the first four catalogue cards at level 1.
  void TakeTutorialDeck();
  // Four cards of the arenas within reach of the rating, by selection sampling in list order.
  void DrawDeck(int rating);

  float GetHandicap(float ethalon) const;
  // The bot's defense strength over the player's attack strength, and its attack over the player's defense; a
  // float division (0 / 0 is NaN, x / 0 infinite).
  float PowerInDefense() const;
  float PowerInAttack() const;
  // Starts the routines of the tutorial stage: a tutorial script, the mode routine, the spawning routine.
  void StartDecisions();

  Engine::Routine BotSpawningUnits();
  // Hires the deck cards of the preferred types against `powerCoefficient` of the player's power, or the second
  // choice when the deck has none, or else one card at random.
  Engine::Routine SpawnContrPeak(BotRules::TypeSet preferPeak, BotRules::TypeSet secondPeak, float powerCoefficient);
  // A random deck card as many times as the mana budget allows.
  Engine::Routine SpawnRandomBatch(float budget);
  // Hires `enemyCount` units of deck card `cardIndex`, waiting a second at a time for mana and places.
  Engine::Routine SpawnEnemies(int cardIndex, int enemyCount);
  Engine::Routine BotChoosingMode();
  Engine::Routine AttackTutorialReailizing();
  Engine::Routine DefenseTutorialReailizing();

  float _defenseHandicap = 0;
  float _attackHandicap = 0;
  std::map<int, int> _cardsLevels;  // card Id to level, for every deck card
  BotRules::HitMemory _hit;         // _isHit and _isHitTimer
  std::vector<Engine::RoutineHandle> _decisions;
};

}  // namespace Valdrenn::Gameplay::Towers
