#pragma once
#include "engine/routines/Routine.h"
#include "game/battle/Army.h"
#include "game/battle/BotRules.h"

namespace Valdrenn::Gameplay::Towers {

// The bot's way of playing one side of a battle, over its own army and the opposing one: the hiring routine (an
// opening batch, random batches, counter-picks against the opponent's unit types), the mode routine (every 2 to
// 6 s, from the two armies' strength, the hit memory and the clock) and the hiring step the tutorial scripts use.
// The bot's army plays its side this way; the simulator's mirror battles play the player's side the same way. The
// routines are started on the army (or another behaviour that lives as long), which then owns them.
class BotPlay {
 public:
  BotPlay(Army& self, const Army& opponent) : _self(self), _opponent(opponent) {}

  // Draws the two handicaps for a player of `rating`, or sets them.
  void DrawHandicaps(int rating);
  void SetHandicaps(float defenseHandicap, float attackHandicap);

  Engine::Routine SpawningUnits();
  Engine::Routine ChoosingMode();
  // Hires `count` units of deck card `cardIndex`, waiting a second at a time for mana and places.
  Engine::Routine SpawnEnemies(int cardIndex, int count);

  // The own side's fighters were hit; `Step` runs the memory's per-frame step.
  BotRules::HitMemory hit;

  float defenseHandicap() const { return _defenseHandicap; }
  float attackHandicap() const { return _attackHandicap; }

  // Own defense strength over the opponent's attack strength, and own attack over the opponent's defense; a float
  // division (0 / 0 is NaN, x / 0 infinite).
  float PowerInDefense() const;
  float PowerInAttack() const;

 private:
  // Hires the deck cards of the preferred types against `powerCoefficient` of the opponent's power, or the second
  // choice when the deck has none, or else one card at random.
  Engine::Routine SpawnContrPeak(BotRules::TypeSet preferPeak, BotRules::TypeSet secondPeak, float powerCoefficient);
  // A random deck card as many times as the mana budget allows.
  Engine::Routine SpawnRandomBatch(float budget);

  Army& _self;
  const Army& _opponent;
  float _defenseHandicap = 0;
  float _attackHandicap = 0;
};

}  // namespace Valdrenn::Gameplay::Towers
