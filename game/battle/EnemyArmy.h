#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/battle/Army.h"
#include "game/battle/BotPlay.h"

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
  static constexpr float ARENA_REACH = 1.2f;  // the bot draws from the arenas up to 20 % beyond the player's rating

  // Notes a hit on one of the bot's units (listener of each hired unit's onHit).
  void StartAgre();
  // Stops the decision routines; the army goes on by the core's rules alone (a side that stands still).
  void StopDecisions();

  bool isHit() const { return _play->hit.isHit; }
  float defenseHandicap() const { return _play->defenseHandicap(); }
  float attackHandicap() const { return _play->attackHandicap(); }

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

  // Starts the routines of the tutorial stage: a tutorial script, the mode routine, the hiring routine.
  void StartDecisions();
  // Hires `enemyCount` units of deck card `cardIndex`, waiting a second at a time for mana and places.
  Engine::Routine SpawnEnemies(int cardIndex, int enemyCount);
  Engine::Routine AttackTutorialReailizing();
  Engine::Routine DefenseTutorialReailizing();

  std::map<int, int> _cardsLevels;  // card Id to level, for every deck card
  std::optional<BotPlay> _play;     // the handicaps and the hit memory (_isHit, _isHitTimer) with the routines
  std::vector<Engine::RoutineHandle> _decisions;
};

}  // namespace Valdrenn::Gameplay::Towers
