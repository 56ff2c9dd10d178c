#pragma once
#include <queue>

#include "engine/core/Component.h"
#include "game/core/CardInChest.h"
#include "game/core/GameTables.h"
#include "game/core/PlayerCollection.h"

namespace Valdrenn {

// The game tables for the whole run, and the rules built on them: how a statistic grows with card level, how
// strong the computer opponent is for the player's rating, and what a chest holds. Long-lived: a second copy
// destroys its own scene object.
class MainSettings : public Engine::Component, public GameTables {
 public:
  MainSettings() = default;
  explicit MainSettings(GameTables tables) : GameTables(std::move(tables)) {}
  // Also when a finished run drops its objects without lifecycle calls.
  ~MainSettings() override;

  static inline MainSettings* Instance = nullptr;

  // Set by the scene builder: the profile the opponent and chest rules read and credit.
  PlayerCollection* player = nullptr;

  static constexpr int MAX_RATING_COUNT = 1000;
  static constexpr int MAX_CARD_LEVEL = 15;
  static constexpr int TOWER_MAX_HEALTH = 3000;
  static constexpr int TOWER_CANNON_DAMAGE = 60;

  // A level-1 statistic at `level`: +5 % per level above 1, rounded up at each step in 32-bit floats.
  static int ValueInLevel(int value, int level);
  // A level for the computer opponent, drawn anew from the player's rating.
  static int GetEnemyLevel();
  // Draws one chest's contents, credits them to the profile at once and gives them in the order drawn (owned
  // cards, then the new card if any); the gold drawn is written to `goldCount`.
  std::queue<CardInChest> GetChestItems(const Chest& chest, int& goldCount) const;

 protected:
  void Awake() override;

 private:
  // The profile the rules read; throws std::logic_error when the scene builder handed none.
  PlayerCollection& Player() const;
};

}  // namespace Valdrenn
