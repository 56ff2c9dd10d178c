#pragma once

namespace Valdrenn {

// What the table rules read of the player's profile and credit to it: the rating, the cards owned and the gold.
// The save system provides it and the start-up scene builder hands it to the game tables, so the tables never
// reach the profile's own code. Card ids run from 1.
class PlayerCollection {
 public:
  virtual int Rating() const = 0;
  virtual int GetCardLevel(int cardId) const = 0;
  virtual void CollectNewCard(int cardId) = 0;
  // Adds `deltaCardCount` copies of the card.
  virtual void UpdateCardCount(int cardId, int deltaCardCount) = 0;
  virtual int Gold() const = 0;
  virtual void SetGold(int gold) = 0;

 protected:
  ~PlayerCollection() = default;
};

}  // namespace Valdrenn
