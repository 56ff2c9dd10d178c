#pragma once
#include <map>

#include "game/battle/Army.h"

namespace Valdrenn::Gameplay::Towers {

// The bot's side: the same rules as the player's army, mirrored (isEnemyCoefficient -1, tower at the far end of
// the arena). Its deck comes from the arenas within reach of the player's rating, each card at a level drawn
// from that rating, and its tower, cannon and capacity from a level of its own.
class EnemyArmy final : public Army {
 public:
  static inline EnemyArmy* Instance = nullptr;

  static constexpr const char* TUTORIAL_BOT_NAME = "Trainer Bob";
  static constexpr int DECK_SIZE = 4;

 protected:
  void InitializeDeck() override;
  void InitializeTower() override;
  // Sets the side before the army core's creation step; the bot's decision routines start after it.
  void Awake() override;
  void OnDestroy() override;
  int GetCardLevel(const Card& card) override;

 private:
  // The tutorial deck: the first four catalogue cards at level 1.
  void TakeTutorialDeck();
  // Four cards of the arenas within reach of the rating, by selection sampling in list order.
  void DrawDeck(int rating);

  std::map<int, int> _cardsLevels;  // card Id to level, for every deck card
};

}  // namespace Valdrenn::Gameplay::Towers
